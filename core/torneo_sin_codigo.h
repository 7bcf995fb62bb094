#pragma once

// The name of an iPoker tournament that has no tournament number, written here once: its table session
// stands for it, by the session's start, its table and the tournament's name,
// 'YYYYMMDDHHMMSS-<table>-<name>' (tournaments start on the hour, on tables of small numbers: never the
// same for two tournaments, the same every time the file is read again).

#include <cstdint>
#include <string>
#include <string_view>

namespace talvex {

std::string id_torneo_sin_codigo(std::int64_t inicio, std::string_view mesa, std::string_view nombre);

// Whether `id_torneo` is such a name of a table session of the tournament `nombre`.
bool es_id_torneo_sin_codigo(std::string_view id_torneo, std::string_view nombre);

// A regular expression of what such a name (after `prefijo`) begins with: the start's digits and '-'.
std::string patron_id_torneo_sin_codigo(std::string_view prefijo = "");

}  // namespace talvex
