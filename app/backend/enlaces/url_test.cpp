#include "app/backend/enlaces/url.h"

#include <gtest/gtest.h>

namespace talvex::app {
namespace {

std::string partes(const std::optional<Url>& url) {
  if (!url) return "invalida";
  std::string texto = url->esquema + " | " + (url->host ? *url->host : "(sin host)") + " | " +
                      (url->puerto ? std::to_string(*url->puerto) : "-") + " | " + url->ruta;
  if (url->consulta) texto += " ? " + *url->consulta;
  if (url->fragmento) texto += " # " + *url->fragmento;
  return texto;
}

TEST(AnalizarUrl, SeparaLasPartesComoElEstandar) {
  const struct {
    std::string_view entrada;
    std::string_view partes;
  } casos[] = {
      {"talvex-tracker://filtro/abc", "talvex-tracker | filtro | - | /abc"},
      // The scheme is lower-cased; an opaque host keeps its case.
      {"TALVEX-Tracker://FILTRO/abc", "talvex-tracker | FILTRO | - | /abc"},
      {"talvex-tracker://filtro/abc/?x=1#y", "talvex-tracker | filtro | - | /abc/ ? x=1 # y"},
      {"talvex-tracker://mano/pokerstars%3A12345", "talvex-tracker | mano | - | /pokerstars%3A12345"},
      {"talvex-tracker://mano/a b\xC3\xA9", "talvex-tracker | mano | - | /a%20b%C3%A9"},
      {"talvex-tracker://mano/x/../y/./z", "talvex-tracker | mano | - | /y/z"},
      {"talvex-tracker://mano/%2E%2e", "talvex-tracker | mano | - | /"},
      {"  talvex-tracker://fil\ttro/a\nb \x01", "talvex-tracker | filtro | - | /ab"},
      {"talvex-tracker:filtro/abc", "talvex-tracker | (sin host) | - | filtro/abc"},
      {"talvex-tracker:/filtro/abc", "talvex-tracker | (sin host) | - | /filtro/abc"},
      {"talvex-tracker:///abc", "talvex-tracker |  | - | /abc"},
      {"talvex-tracker://usuario:clave@filtro:8080", "talvex-tracker | filtro | 8080 | "},
      {"HTTPS://Ejemplo.ORG:443/a\\b", "https | ejemplo.org | 443 | /a/b"},
      {"http:ejemplo.org", "http | ejemplo.org | - | /"},
      {"http://[::1]:8080/", "http | [::1] | 8080 | /"},
      {"talvex-note://nueva?bloque=AbC-_9", "talvex-note | nueva | - |  ? bloque=AbC-_9"},
      {"", "invalida"},
      {"filtro/abc", "invalida"},
      {"1abc://x", "invalida"},
      {"ta_lvex://x", "invalida"},
      {"talvex-tracker://fil<tro/abc", "invalida"},
      {"talvex-tracker://a b/", "invalida"},
      {"talvex-tracker://filtro:99999/", "invalida"},
      {"talvex-tracker://filtro:8a/", "invalida"},
      {"http:///abc", "http | abc | - | /"},
      {"http://", "invalida"},
      {"http://ejem%70lo.org/", "http | ejemplo.org | - | /"},
      {"http://a%25b/", "invalida"},
      {"http://a%4/", "invalida"},
      {"http://[::1/", "invalida"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.entrada);
    EXPECT_EQ(partes(analizar_url(caso.entrada)), caso.partes);
  }
}

}  // namespace
}  // namespace talvex::app
