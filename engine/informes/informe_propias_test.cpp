#include "engine/informes/informe_propias.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/filtros/compilador.h"
#include "engine/informes/prueba_informes.h"

namespace talvex {
namespace {

FiltroManos filtro(std::string_view texto) {
  auto dto = leer_filtro_dto(Json::parse(texto));
  EXPECT_TRUE(dto.ok()) << dto.error();
  auto convertido = convertir_condiciones(std::move(*dto));
  EXPECT_TRUE(convertido.ok()) << convertido.error();
  return std::move(*convertido);
}

FiltroSql filtro_principal(std::string_view texto) {
  auto sql = compilar_filtro(filtro(texto));
  EXPECT_TRUE(sql.ok()) << sql.error();
  return std::move(*sql);
}

std::string sin_blancos(std::string texto) {
  texto = std::regex_replace(texto, std::regex("\\s+"), " ");
  texto = std::regex_replace(texto, std::regex(" ?([(),]) ?"), "$1");
  return texto;
}

TEST(SentenciaPropias, EjemploResuelto) {
  const FiltroSql principal = filtro_principal(R"({"jugador":"Hero"})");
  const std::vector<PropiaConvertida> propias{{
      filtro(R"({"jugador":"","estadisticas":[{"codigo":"cbet_f","estado":"oportunidad"}]})"),
      filtro(R"({"jugador":"","estadisticas":[{"codigo":"cbet_f","estado":"oportunidad"}],
                 "acciones":[{"calle":1,"rival":false,"tipos":["bet"],"hace":true}]})"),
  }};
  auto sentencia = sentencia_propias(principal, ExpresionGrupo{"p.posicion", {}}, propias,
                                     {{0, ColumnaClasificacion::valor_flop}});
  ASSERT_TRUE(sentencia.ok()) << sentencia.error();
  std::string barras;
  for (std::string_view v :
       {"trash", "kq_kj_qj", "ace_high", "overcards", "gutshot", "draw", "draw_pair", "low_pockets",
        "low_pair", "middle_pair", "tpwk", "tpgk", "overpair", "set", "two_pair_plus"}) {
    barras += ", coalesce(count_if(c0 AND c1 AND valor_flop_ = '" + std::string(v) + "'), 0)";
  }
  const std::string esperada =
      "WITH base0 AS (SELECT p.posicion AS grupo_, p.hand_key AS hk_, p.jugador AS jg_, h.sala || '|' || "
      "h.id_torneo "
      "AS tor_, p.valor_flop AS valor_flop_, (p.op_cbet_f) AS c0 " +
      principal.texto +
      "),\n"
      "acc_ AS (SELECT b.hk_, b.jg_\n, bool_or((a.calle = ? AND a.jugador = b.jg_ AND a.tipo IN (?))) AS e1 "
      "FROM (SELECT DISTINCT hk_, jg_ FROM base0) b\n"
      "JOIN actions a ON a.hand_key = b.hk_\n"
      "LEFT JOIN hand_players ap ON ap.hand_key = a.hand_key AND ap.jugador = a.jugador\n"
      "GROUP BY b.hk_, b.jg_),\n"
      "base AS (SELECT base0.*, coalesce(x.e1, FALSE) AS c1 FROM base0 LEFT JOIN acc_ x ON x.hk_ = base0.hk_ "
      "AND "
      "x.jg_ = base0.jg_)\n"
      "SELECT grouping(grupo_), grupo_, coalesce(count_if(c0 AND c1), 0), coalesce(count_if(c0), 0), "
      "count(DISTINCT tor_)" +
      barras + " FROM base GROUP BY GROUPING SETS ((grupo_), ())";
  EXPECT_EQ(sin_blancos(sentencia->texto), sin_blancos(esperada));
  ParametrosSql valores = principal.parametros;
  valores.push_back(std::string("flop"));
  valores.push_back(std::string("bet"));
  EXPECT_EQ(sentencia->parametros, valores);
}

class InformePropias : public ::testing::Test {
 protected:
  void SetUp() override { estado_ = prueba::estado_informes(); }

  std::vector<std::vector<std::string>> consultar(const std::string& sql) {
    auto g = estado_->conexion_bd.bloquear();
    auto r = (*g)->conexion.consultar(sql);
    EXPECT_TRUE(r.ok()) << r.error();
    std::vector<std::vector<std::string>> filas;
    for (std::uint64_t f = 0; r.ok() && f < r->filas(); ++f) {
      auto& fila = filas.emplace_back();
      for (std::uint64_t c = 0; c < r->columnas(); ++c) fila.push_back(r->texto(c, f).value_or("NULL"));
    }
    return filas;
  }

  Resultado<std::vector<FilaPropias>> ejecutar(std::string_view principal,
                                               std::optional<ExpresionGrupo> grupo,
                                               const std::vector<PropiaConvertida>& propias,
                                               const std::vector<BarraPropia>& barras) {
    auto g = estado_->conexion_bd.bloquear();
    return ejecutar_propias((*g)->conexion, filtro_principal(principal), grupo, propias, barras);
  }

  std::unique_ptr<Estado> estado_;
};

TEST_F(InformePropias, ParVpipYTotalAlFinal) {
  const auto jugadores =
      consultar("SELECT jugador, count(*) FROM hand_players GROUP BY 1 ORDER BY 2 DESC, 1 LIMIT 1");
  ASSERT_EQ(jugadores.size(), 1u);
  const std::string jugador = jugadores[0][0];
  const std::string principal = R"({"jugador":")" + jugador + R"("})";
  const std::vector<PropiaConvertida> vpip{{
      filtro(R"({"jugador":"","estadisticas":[{"codigo":"vpip","estado":"oportunidad"}]})"),
      filtro(R"({"jugador":"","estadisticas":[{"codigo":"vpip","estado":"hecho"}]})"),
  }};
  auto filas =
      ejecutar(principal, ExpresionGrupo{"p.posicion", {}}, vpip, {{0, ColumnaClasificacion::valor_flop}});
  ASSERT_TRUE(filas.ok()) << filas.error();
  const auto esperadas = consultar(
      "SELECT coalesce(posicion, '?'), count_if(vpip), count_if(op_vpip) FROM hand_players WHERE jugador = "
      "'" +
      jugador +
      "' GROUP BY 1 UNION ALL SELECT 'TOTAL', count_if(vpip), count_if(op_vpip) FROM hand_players WHERE "
      "jugador = '" +
      jugador + "'");
  ASSERT_EQ(filas->size(), esperadas.size());
  EXPECT_FALSE(filas->back().grupo.has_value());
  for (const auto& fila : *filas) {
    const std::string grupo = fila.grupo.value_or("TOTAL");
    SCOPED_TRACE(grupo);
    bool hallada = false;
    for (const auto& e : esperadas) {
      if (e[0] != grupo) continue;
      hallada = true;
      EXPECT_EQ(fila.contadores[0][0], std::stoll(e[1]));
      EXPECT_EQ(fila.contadores[0][1], std::stoll(e[2]));
    }
    EXPECT_TRUE(hallada);
  }
}

TEST_F(InformePropias, AccionesMovidasYCorrelacionadasCuentanIgual) {
  std::vector<PropiaConvertida> propias;
  const std::string acciones[] = {
      R"({"calle":0,"rival":false,"tipos":["raise"],"hace":true})",
      R"({"calle":0,"rival":false,"tipos":["raise"],"hace":false})",
      R"({"calle":1,"rival":true,"tipos":["bet","raise"],"hace":true})",
      R"({"calle":0,"rival":true,"tipos":["call"],"hace":true,"posiciones":["BTN","CO"]})",
      R"({"calle":0,"rival":false,"tipos":["call","raise"],"hace":false,"posiciones":["BB"]})",
      R"({"calle":1,"rival":false,"tipos":["bet"],"hace":true,"tamanoMin":30,"tamanoMax":80})",
      R"({"calle":0,"rival":false,"tipos":["raise"],"hace":true,"allIn":true})",
  };
  for (const auto& accion : acciones) {
    propias.push_back({filtro(R"({"jugador":""})"), filtro(R"({"jugador":"","acciones":[)" + accion + "]}")});
  }
  auto g = estado_->conexion_bd.bloquear();
  Conexion& con = (*g)->conexion;
  auto jugadores =
      con.consultar("SELECT jugador FROM hand_players GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
  ASSERT_TRUE(jugadores.ok());
  const FiltroSql principal = filtro_principal(R"({"jugador":")" + *jugadores->texto(0, 0) + R"("})");
  auto leer = [&](bool mover) {
    auto sentencia = sentencia_propias(principal, ExpresionGrupo{"p.posicion", {}}, propias, {}, mover);
    EXPECT_TRUE(sentencia.ok());
    EXPECT_EQ(mover, sentencia->texto.find("acc_") != std::string::npos);
    auto preparada = con.preparar(sentencia->texto + " ORDER BY 1, 2");
    EXPECT_TRUE(preparada.ok()) << preparada.error();
    vincular_parametros(*preparada, sentencia->parametros);
    auto r = preparada->ejecutar();
    EXPECT_TRUE(r.ok()) << r.error();
    std::vector<std::string> filas;
    for (std::uint64_t f = 0; f < r->filas(); ++f) {
      std::string fila;
      for (std::uint64_t c = 0; c < r->columnas(); ++c) fila += r->texto(c, f).value_or("NULL") + " ";
      filas.push_back(fila);
    }
    return filas;
  };
  const auto movidas = leer(true);
  EXPECT_EQ(movidas, leer(false));
}

}  // namespace
}  // namespace talvex
