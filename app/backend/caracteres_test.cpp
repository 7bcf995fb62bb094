/*
 * Checks that cutting counts characters rather than bytes, and that malformed sequences are
 * refused.
 */
#include "app/backend/caracteres.h"

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

TEST(RecortarCaracteres, CountsCharactersNotBytes) {
  EXPECT_EQ(recortar_caracteres("abc", 0), "");
  EXPECT_EQ(recortar_caracteres("abc", 3), "abc");
  EXPECT_EQ(recortar_caracteres("abc", 80), "abc");
  // Five characters take 7 bytes here, since ñ and ú need two each; the sixth adds the emoji's
  // four.
  EXPECT_EQ(recortar_caracteres("ñandú😀x", 5), "ñandú");
  EXPECT_EQ(recortar_caracteres("ñandú😀x", 6), "ñandú😀");
  EXPECT_EQ(recortar_caracteres(std::string(100, 'a'), 80), std::string(80, 'a'));
}

TEST(EsUtf8, RefusesMalformedSequences) {
  EXPECT_TRUE(es_utf8("plain ñ € 😀"));
  EXPECT_FALSE(es_utf8("\xff"));
  EXPECT_FALSE(es_utf8("\xc3"));          // cut short
  EXPECT_FALSE(es_utf8("\xc0\xaf"));      // overlong
  EXPECT_FALSE(es_utf8("\xed\xa0\x80"));  // surrogate
  // After F4 the second byte may reach only 8F, so 90 is refused.
  EXPECT_FALSE(es_utf8("\xf4\x90\x80\x80"));
}

}  // namespace
}  // namespace talvex::app
