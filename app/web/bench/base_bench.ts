// The database the C++ benchmarks keep (bench/base_bench.h says where, and the version of the corpus it was made
// from), for the page benchmarks that open the program on a copy of it.
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import type { Browser } from "playwright-core";

import { iniciarPrograma, type Programa } from "../pruebas/navegador/programa";
import { rutaDev, sinTopeTiempos } from "./medidas";

export const kManosBench = 1_000_000;
export const kManos = Number(process.env.TALVEX_BENCH_MANOS ?? kManosBench);

function rutaBase(): string {
  const cabecera = readFileSync(join(import.meta.dirname, "../../../bench/base_bench.h"), "utf8");
  const version = /kVersionCorpus = (\d+);/.exec(cabecera)?.[1];
  if (version === undefined) throw new Error("bench/base_bench.h names no corpus version");
  const entorno = process.env.TALVEX_BENCH_BASE;
  if (entorno && kManos === kManosBench) return entorno;
  const carpeta = entorno ? dirname(entorno) : join(tmpdir(), "talvex-bench");
  return join(carpeta, `manos-${kManos}-v${version}.duckdb`);
}

// The kept database, made first when missing by the report benchmark program of the program's build, which
// makes it as every C++ benchmark over it does (it runs none of its benchmarks here).
export function baseBench(): string {
  const ruta = rutaBase();
  if (existsSync(ruta)) return ruta;
  const programa = join(dirname(process.env.TALVEX_TRACKER ?? ""), "../../bench/bench_informes");
  console.log(`${ruta} is missing: making it with ${programa} (generating and importing ${kManos} hands)`);
  execFileSync(programa, [`--manos=${kManos}`, "--benchmark_filter=^$"], { stdio: ["ignore", "ignore", "inherit"] });
  if (!existsSync(ruta)) throw new Error(`${programa} did not make ${ruta}`);
  return ruta;
}

// The program over a copy of the database `base`, its pages in Spanish and without the browser's timer caps, with
// the settings `ajustes` (key → stored text) already in its store. The copy is one the program has opened before:
// the first listing of hand tags in a database's life stores the starting tags, a write that a player's start
// never makes again.
export async function iniciarSobreBase(navegador: Browser, base: string, ajustes: Record<string, string>): Promise<Programa> {
  const programa = await iniciarPrograma(navegador, {
    preparar: (datos) => {
      copyFileSync(base, join(datos, "tracker.duckdb"));
      if (existsSync(base + ".wal")) copyFileSync(base + ".wal", join(datos, "tracker.duckdb.wal"));
      execFileSync(rutaDev(), ["cmd", "listar_etiquetas"], { env: { ...process.env, XDG_DATA_HOME: dirname(datos) }, stdio: "ignore" });
      mkdirSync(join(datos, "almacen"));
      for (const [clave, texto] of Object.entries(ajustes)) writeFileSync(join(datos, "almacen", `${clave}.json`), texto);
    },
  });
  await programa.contexto.addInitScript(() => localStorage.setItem("talvex-tracker.idioma.v1", "es"));
  await sinTopeTiempos(programa.contexto);
  return programa;
}
