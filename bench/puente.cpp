// A body of many keys through the bridge, to a command and to a shell operation: both read it alike.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "app/backend/puente/puente.h"

namespace talvex::app {
namespace {

// A running bridge whose one command answers null, and a session cookie.
class PuenteEnMarcha {
 public:
  // The loop of app_ starts on its own thread before the bridge does. If the bridge does not start
  // or the first request gets no reply, cookie_ stays empty and the thread keeps running until the
  // destructor joins it.
  PuenteEnMarcha()
      : puente_(app_, [](MensajeComando m) {
          m.respondedor.responder(nlohmann::ordered_json(nullptr));
          return true;
        }) {
    bucle_ = std::thread([this] { app_.principal().ejecutar(); });
    if (!puente_.iniciar().ok()) return;
    const std::string direccion = puente_.direccion_entrada("main");
    httplib::Client cliente("127.0.0.1", puente_.puerto());
    // The client already holds host and port, so the origin is cut from the front of the entry
    // address to leave the path.
    auto res = cliente.Get(direccion.substr(puente_.origen().size()));
    if (!res) return;
    const std::string cookie = res->get_header_value("Set-Cookie");
    // Keeps the name=value pair alone: "a=b; Path=/" becomes "a=b", the form a Cookie header
    // takes.
    cookie_ = cookie.substr(0, cookie.find(';'));
  }
  ~PuenteEnMarcha() {
    puente_.detener();
    app_.principal().detener();
    // The loop has to be told to stop before this join, or the join would wait on it; destroying a
    // thread still joinable would end the process.
    bucle_.join();
  }

  // Gives the HTTP status, or 0 when no reply came, so one comparison with 200 also catches a
  // failed connection.
  int enviar(const std::string& ruta, const std::string& cuerpo) {
    httplib::Client cliente("127.0.0.1", puente_.puerto());
    cliente.set_read_timeout(600, 0);
    const httplib::Headers cabeceras = {{"Host", "127.0.0.1:" + std::to_string(puente_.puerto())},
                                        {"Origin", puente_.origen()},
                                        {"Cookie", cookie_}};
    auto res = cliente.Post(ruta, cabeceras, cuerpo, "application/json");
    return res ? res->status : 0;
  }

 private:
  // Declared before puente_, which is built from it, so it is constructed first and destroyed
  // last.
  Aplicacion app_{construir_configuracion(), {}};
  Puente puente_;
  std::thread bucle_;
  std::string cookie_;
};

// For 2 keys the text is {"mensaje":"?","k0":1,"k1":1}: the count leaves out "mensaje".
std::string objeto_de(std::int64_t claves) {
  std::string texto = R"({"mensaje":"?")";
  for (std::int64_t i = 0; i < claves; ++i) texto += ",\"k" + std::to_string(i) + "\":1";
  return texto + "}";
}

void medir(benchmark::State& estado, const std::string& ruta) {
  // Built on the first call and shared by both benchmarks, so starting the bridge stays out of the
  // timed loop.
  static PuenteEnMarcha puente;
  const std::string cuerpo = objeto_de(estado.range(0));
  for (auto _ : estado) {
    if (puente.enviar(ruta, cuerpo) != 200) estado.SkipWithError("the bridge did not answer 200");
  }
  estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}

void BM_CuerpoDeMuchasClavesAUnComando(benchmark::State& estado) { medir(estado, "/ipc/eco"); }
void BM_CuerpoDeMuchasClavesAUnaOperacion(benchmark::State& estado) {
  medir(estado, "/nativo/dialogo_mensaje");
}
BENCHMARK(BM_CuerpoDeMuchasClavesAUnComando)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuerpoDeMuchasClavesAUnaOperacion)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvex::app

BENCHMARK_MAIN();
