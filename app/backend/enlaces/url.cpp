#include "app/backend/enlaces/url.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/texto.h"

namespace talvex::app {
namespace {

// The schemes whose URLs have a domain and a hierarchical path.
constexpr std::array<std::string_view, 6> kEsquemasConocidos = {"ftp", "file", "http", "https", "ws", "wss"};
constexpr char kHex[] = "0123456789ABCDEF";

bool letra(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digito(unsigned char c) { return c >= '0' && c <= '9'; }
bool hexadecimal(unsigned char c) { return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char minuscula(unsigned char c) { return minuscula_ascii(static_cast<char>(c)); }

// The standard's percent-encode sets.
bool conjunto_c0(unsigned char c) { return c < 0x20 || c >= 0x7f; }
bool conjunto_fragmento(unsigned char c) {
  return conjunto_c0(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
}
bool conjunto_consulta(unsigned char c) {
  return conjunto_c0(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}
bool conjunto_consulta_conocida(unsigned char c) { return conjunto_consulta(c) || c == '\''; }
bool conjunto_ruta(unsigned char c) {
  return conjunto_consulta(c) || c == '?' || c == '`' || c == '{' || c == '}';
}

template <class Conjunto>
std::string codificar(std::string_view texto, Conjunto&& en_conjunto) {
  std::string codificado;
  codificado.reserve(texto.size());
  for (const unsigned char c : texto) {
    if (en_conjunto(c)) {
      codificado += '%';
      codificado += kHex[c >> 4];
      codificado += kHex[c & 0xf];
    } else {
      codificado += static_cast<char>(c);
    }
  }
  return codificado;
}

bool prohibido_en_host(unsigned char c) {
  constexpr std::string_view kProhibidos{"\0\t\n\r #/:<>?@[\\]^|", 17};
  return kProhibidos.find(static_cast<char>(c)) != std::string_view::npos;
}

bool punto_simple(std::string_view s) { return s == "." || s == "%2e" || s == "%2E"; }
bool punto_doble(std::string_view s) {
  if (s == "..") return true;
  if (s.size() != 4 && s.size() != 6) return false;
  std::string bajo;
  for (const char c : s) bajo += minuscula(static_cast<unsigned char>(c));
  return bajo == ".%2e" || bajo == "%2e." || bajo == "%2e%2e";
}

// A path that begins with "/": its segments encoded, "." dropped and ".." taking away the one before.
std::string ruta_jerarquica(std::string_view ruta, bool conocido) {
  std::string texto(ruta);
  if (conocido) std::ranges::replace(texto, '\\', '/');
  std::vector<std::string> segmentos;
  std::string_view resto(texto);
  resto.remove_prefix(1);
  while (true) {
    const auto barra = resto.find('/');
    const std::string_view segmento = resto.substr(0, barra);
    const bool ultimo = barra == std::string_view::npos;
    if (punto_doble(segmento)) {
      if (!segmentos.empty()) segmentos.pop_back();
      if (ultimo) segmentos.emplace_back();
    } else if (punto_simple(segmento)) {
      if (ultimo) segmentos.emplace_back();
    } else {
      segmentos.push_back(codificar(segmento, conjunto_ruta));
    }
    if (ultimo) break;
    resto.remove_prefix(barra + 1);
  }
  std::string resultado;
  for (const auto& segmento : segmentos) resultado += "/" + segmento;
  return resultado.empty() ? "/" : resultado;
}

std::optional<std::string> host_opaco(std::string_view host) {
  if (std::ranges::any_of(host, [](unsigned char c) { return prohibido_en_host(c); })) return std::nullopt;
  return codificar(host, conjunto_c0);
}

// A domain, percent-decoded and lower-cased; an international one is kept as written.
std::optional<std::string> dominio(std::string_view host) {
  auto decodificado = decodificar_bytes(host);
  if (!decodificado) return std::nullopt;
  std::string bajo;
  for (const unsigned char c : *decodificado) {
    if (prohibido_en_host(c) || c < 0x20 || c == '%' || c == 0x7f) return std::nullopt;
    bajo += minuscula(c);
  }
  return bajo;
}

bool ipv6(std::string_view host) {
  return host.size() > 2 && std::ranges::all_of(host.substr(1, host.size() - 2), [](unsigned char c) {
           return hexadecimal(c) || c == ':' || c == '.';
         });
}

// host[:port] after the user information, into the URL.
bool analizar_autoridad(std::string_view autoridad, bool conocido, bool archivo, Url& url) {
  if (const auto arroba = autoridad.rfind('@'); arroba != std::string_view::npos)
    autoridad.remove_prefix(arroba + 1);
  std::string_view host = autoridad;
  std::optional<std::string_view> puerto;
  if (host.starts_with('[')) {
    const auto cierre = host.find(']');
    if (cierre == std::string_view::npos) return false;
    const std::string_view tras = host.substr(cierre + 1);
    host = host.substr(0, cierre + 1);
    if (!ipv6(host)) return false;
    if (!tras.empty()) {
      if (tras.front() != ':') return false;
      puerto = tras.substr(1);
    }
  } else if (const auto dos_puntos = host.rfind(':'); dos_puntos != std::string_view::npos) {
    puerto = host.substr(dos_puntos + 1);
    host = host.substr(0, dos_puntos);
  }
  if (puerto && !puerto->empty()) {
    if (archivo || puerto->size() > 5 ||
        !std::ranges::all_of(*puerto, [](unsigned char c) { return digito(c); }))
      return false;
    const int valor = std::stoi(std::string(*puerto));
    if (valor > 65535) return false;
    url.puerto = static_cast<std::uint16_t>(valor);
  }
  if (host.starts_with('[')) {
    std::string literal;
    for (const unsigned char c : host) literal += minuscula(c);
    url.host = std::move(literal);
  } else if (conocido) {
    if (host.empty() && !archivo) return false;
    url.host = dominio(host);
  } else {
    url.host = host_opaco(host);
  }
  return url.host.has_value();
}

}  // namespace

std::optional<std::string> decodificar_bytes(std::string_view texto) {
  const auto valor = [](unsigned char c) { return digito(c) ? c - '0' : minuscula(c) - 'a' + 10; };
  std::string decodificado;
  decodificado.reserve(texto.size());
  while (!texto.empty()) {
    if (texto.front() != '%') {
      decodificado += texto.front();
      texto.remove_prefix(1);
      continue;
    }
    if (texto.size() < 3 || !hexadecimal(static_cast<unsigned char>(texto[1])) ||
        !hexadecimal(static_cast<unsigned char>(texto[2]))) {
      return std::nullopt;
    }
    decodificado += static_cast<char>(valor(static_cast<unsigned char>(texto[1])) * 16 +
                                      valor(static_cast<unsigned char>(texto[2])));
    texto.remove_prefix(3);
  }
  return decodificado;
}

std::optional<Url> analizar_url(std::string_view entrada) {
  while (!entrada.empty() && static_cast<unsigned char>(entrada.front()) <= 0x20) entrada.remove_prefix(1);
  while (!entrada.empty() && static_cast<unsigned char>(entrada.back()) <= 0x20) entrada.remove_suffix(1);
  std::string limpio;
  std::ranges::copy_if(entrada, std::back_inserter(limpio),
                       [](char c) { return c != '\t' && c != '\n' && c != '\r'; });
  std::string_view resto(limpio);

  Url url;
  if (resto.empty() || !letra(static_cast<unsigned char>(resto.front()))) return std::nullopt;
  const auto fin_esquema = resto.find(':');
  if (fin_esquema == std::string_view::npos) return std::nullopt;
  for (const unsigned char c : resto.substr(0, fin_esquema)) {
    if (!letra(c) && !digito(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    url.esquema += minuscula(c);
  }
  resto.remove_prefix(fin_esquema + 1);
  const bool conocido = std::ranges::find(kEsquemasConocidos, url.esquema) != kEsquemasConocidos.end();
  const bool archivo = url.esquema == "file";

  if (const auto almohadilla = resto.find('#'); almohadilla != std::string_view::npos) {
    url.fragmento = codificar(resto.substr(almohadilla + 1), conjunto_fragmento);
    resto = resto.substr(0, almohadilla);
  }
  if (const auto interrogacion = resto.find('?'); interrogacion != std::string_view::npos) {
    url.consulta =
        codificar(resto.substr(interrogacion + 1), conocido ? conjunto_consulta_conocida : conjunto_consulta);
    resto = resto.substr(0, interrogacion);
  }

  const auto barra = [conocido](char c) { return c == '/' || (conocido && c == '\\'); };
  const bool con_autoridad = conocido || (resto.size() >= 2 && resto[0] == '/' && resto[1] == '/');
  if (con_autoridad) {
    // A scheme the standard knows takes its authority after any number of slashes, as browsers do; another
    // after "//".
    if (conocido) {
      while (!resto.empty() && barra(resto.front())) resto.remove_prefix(1);
    } else {
      resto.remove_prefix(2);
    }
    const auto fin = std::ranges::find_if(resto, barra) - resto.begin();
    if (!analizar_autoridad(resto.substr(0, fin), conocido, archivo, url)) return std::nullopt;
    resto.remove_prefix(fin);
  }
  if (!resto.empty() && barra(resto.front())) {
    url.ruta = ruta_jerarquica(resto, conocido);
  } else if (con_autoridad) {
    url.ruta = conocido ? "/" : "";
  } else {
    url.ruta = codificar(resto, conjunto_c0);
  }
  return url;
}

}  // namespace talvex::app
