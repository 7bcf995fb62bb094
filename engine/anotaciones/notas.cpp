/*
 * Stores notes on players and a single note per hand, with every value bound as a parameter.
 * Saving a player note trims the text, checks each field and then either updates the note or
 * inserts a new one, whose id comes back from the insert itself. The caller supplies the time for
 * player notes, while hand notes take theirs from the database clock. Player names are compared as
 * sent, so names that differ only in spaces keep separate notes. Broken limits and unknown notes
 * answer the note error, and database failures are passed on.
 */
#include "engine/anotaciones/notas.h"

#include <algorithm>
#include <chrono>

#include "core/texto.h"
#include "engine/analisis/catalogo.h"
#include "engine/anotaciones/clasificacion.h"
#include "engine/anotaciones/limites.h"
#include "engine/bd/consulta.h"

namespace talvex {
namespace {

constexpr std::size_t kMaxCaracteresTexto = 4000;
constexpr std::int64_t kMaxNotasJugador = 200;
constexpr std::size_t kMaxNombresContados = 500;

Fallo nota_no_valida() { return rechazo(TipoErrorFiltro::NotaNoValida); }

// Trimming only decides whether the name is blank; the length counts the characters as sent,
// spaces included.
bool jugador_valido(std::string_view jugador) {
  return !recortar(jugador).empty() && caracteres(jugador) <= kMaxCaracteresJugador;
}

// The key must equal a catalogue key byte for byte, so an empty string or another letter case does
// not pass.
bool es_clave_estadistica(std::string_view clave) {
  return std::any_of(ESTADISTICAS.begin(), ESTADISTICAS.end(),
                     [&](const Estadistica& e) { return e.clave == clave; });
}

}  // namespace

Resultado<std::int64_t> insertar_nota(Conexion& con, std::string_view jugador, std::string_view texto,
                                      const std::optional<std::string>& estadistica,
                                      const std::optional<std::string>& hand_key, std::int64_t creada,
                                      std::int64_t cambiada) {
  return consultar_entero(con,
                          "INSERT INTO notas (jugador, texto, estadistica, hand_key, creada, cambiada) "
                          "VALUES (?, ?, ?, ?, ?, ?) RETURNING id",
                          {jugador, texto, estadistica, hand_key, creada, cambiada});
}

Resultado<std::vector<Nota>> leer_notas(ResultadoBd& filas) {
  std::vector<Nota> notas;
  // Reads columns by position, so the order in the SELECT of listar_notas must match. A NULL name
  // or text fails the whole read; a NULL statistic or hand key becomes an empty optional.
  for (std::uint64_t f = 0; f < filas.filas(); ++f) {
    auto jugador = texto_no_nulo(filas, 1, f);
    if (!jugador.ok()) return std::move(jugador).fallo();
    auto texto = texto_no_nulo(filas, 2, f);
    if (!texto.ok()) return std::move(texto).fallo();
    notas.push_back({filas.entero(0, f), std::move(*jugador), std::move(*texto), filas.texto(3, f),
                     filas.texto(4, f), filas.entero(5, f), filas.entero(6, f)});
  }
  return notas;
}

Resultado<std::vector<Nota>> listar_notas(Conexion& con, std::string_view jugador) {
  if (!jugador_valido(jugador)) return nota_no_valida();
  auto filas = consultar(con,
                         "SELECT id, jugador, texto, estadistica, hand_key, creada, cambiada FROM notas "
                         "WHERE jugador = ? ORDER BY cambiada DESC, id DESC",
                         {jugador});
  if (!filas.ok()) return std::move(filas).fallo();
  return leer_notas(*filas);
}

Resultado<std::int64_t> guardar_nota(Conexion& con, const NotaGuardada& nota, std::int64_t ahora) {
  // A view into nota.texto without the outer blanks; this trimmed form is what gets measured and
  // stored.
  const std::string_view texto = recortar(nota.texto);
  if (!jugador_valido(nota.jugador) || texto.empty() || caracteres(texto) > kMaxCaracteresTexto) {
    return nota_no_valida();
  }
  if (nota.estadistica && !es_clave_estadistica(*nota.estadistica)) return nota_no_valida();
  // Runs for updates as well, although an update does not write the hand key.
  if (nota.hand_key && !hand_key_valida(*nota.hand_key)) return nota_no_valida();

  if (nota.id) {
    // Matching the player too means that an id belonging to another name changes no row and is
    // refused below, just like an unknown id.
    auto cambiadas = ejecutar_cambios(
        con, "UPDATE notas SET texto = ?, estadistica = ?, cambiada = ? WHERE id = ? AND jugador = ?",
        {texto, nota.estadistica, ahora, *nota.id, nota.jugador});
    if (!cambiadas.ok()) return std::move(cambiadas).fallo();
    if (*cambiadas == 0) return nota_no_valida();
    return *nota.id;
  }
  // Only new notes count against the limit, so a player with 200 can still have them edited.
  auto notas = consultar_entero(con, "SELECT count(*) FROM notas WHERE jugador = ?", {nota.jugador});
  if (!notas.ok()) return std::move(notas).fallo();
  if (*notas >= kMaxNotasJugador) return nota_no_valida();
  // A new note starts with equal creation and change times.
  return insertar_nota(con, nota.jugador, texto, nota.estadistica, nota.hand_key, ahora, ahora);
}

Resultado<void> borrar_nota(Conexion& con, std::int64_t id) {
  // Deleting an id that is already gone succeeds, so repeating the call does no harm.
  auto r = consultar(con, "DELETE FROM notas WHERE id = ?", {id});
  if (!r.ok()) return std::move(r).fallo();
  return {};
}

Resultado<std::vector<std::pair<std::string, std::int64_t>>> contar_notas(
    Conexion& con, const std::vector<std::string>& jugadores) {
  std::vector<std::pair<std::string, std::int64_t>> cuentas;
  // Without names the query would contain "IN ()", which is not valid SQL.
  if (jugadores.empty()) return cuentas;
  // Counts the list as sent, repeated names included.
  if (jugadores.size() > kMaxNombresContados) return nota_no_valida();
  std::string marcas;
  std::vector<Parametro> nombres;
  for (const auto& jugador : jugadores) {
    // Only the length is checked here: a blank name may be counted although no note can be saved
    // under it.
    if (caracteres(jugador) > kMaxCaracteresJugador) return nota_no_valida();
    // Builds one placeholder per name, "?, ?, ?" for three, so the SQL text grows by question
    // marks only and the names stay bound values.
    marcas += marcas.empty() ? "?" : ", ?";
    nombres.emplace_back(jugador);
  }
  // A name repeated in the IN list still yields one group, and a name without notes yields no row
  // instead of a zero.
  auto filas = consultar(con,
                         "SELECT jugador, count(*) FROM notas WHERE jugador IN (" + marcas +
                             ") GROUP BY jugador ORDER BY jugador",
                         nombres);
  if (!filas.ok()) return std::move(filas).fallo();
  for (std::uint64_t f = 0; f < filas->filas(); ++f) {
    auto jugador = texto_no_nulo(*filas, 0, f);
    if (!jugador.ok()) return std::move(jugador).fallo();
    cuentas.emplace_back(std::move(*jugador), filas->entero(1, f));
  }
  return cuentas;
}

Resultado<void> guardar_nota_mano(Conexion& con, std::string_view hand_key, std::string_view texto) {
  texto = recortar(texto);
  // The key is checked before the blank-text case, so a bad key is refused even when the call
  // would only delete.
  if (!hand_key_valida(hand_key) || caracteres(texto) > kMaxCaracteresTexto) return nota_no_valida();
  // Blank text deletes, and deleting a note that does not exist succeeds. Otherwise OR REPLACE
  // overwrites the hand's earlier note, so a second save does not fail on the key.
  auto r = texto.empty() ? consultar(con, "DELETE FROM notas_mano WHERE hand_key = ?", {hand_key})
                         : consultar(con,
                                     "INSERT OR REPLACE INTO notas_mano (hand_key, texto, cambiada) "
                                     "VALUES (?, ?, epoch(now())::BIGINT)",
                                     {hand_key, texto});
  if (!r.ok()) return std::move(r).fallo();
  return {};
}

std::int64_t segundos_ahora() {
  const auto segundos =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // A clock set before 1970 gives a negative count, which is raised to 0.
  return std::max<std::int64_t>(segundos, 0);
}

}  // namespace talvex
