// The statistic categories of every statistic picker, and the search over them.
export interface Categoria {
  clave: string;
  codigos: readonly string[];
}

export const CATEGORIAS_ESTADISTICAS: readonly Categoria[] = [
  { clave: "categoria.resultado", codigos: ["fichas", "fichas_ev"] },
  { clave: "categoria.preflop", codigos: ["vpip", "pfr", "pfr_libre", "rfi", "limp", "limp_fold", "call_open", "iso"] },
  {
    clave: "categoria.tresBet",
    codigos: [
      "3bet", "3bet_ip", "3bet_oop", "squeeze", "squeeze2", "f3bet", "f3bet_ip", "f3bet_oop", "c3bet", "c3bet_ip",
      "c3bet_oop", "4bet", "4bet3", "4bet3_ip", "4bet3_oop", "cold4bet", "f4bet", "c4bet", "5bet", "f5bet", "c5bet",
    ],
  },
  { clave: "categoria.robo", codigos: ["robo", "fbb_robo", "fsb_robo", "c_robo", "3bet_robo"] },
  {
    clave: "categoria.flop",
    codigos: ["bet_f", "check_f", "cbet_f", "cbet_f_ip", "cbet_f_oop", "fcbet_f", "ccbet_f", "rcbet_f", "donk_f", "xr_f", "fmcb_f", "bmcb_f"],
  },
  { clave: "categoria.turn", codigos: ["bet_t", "check_t", "cbet_t", "fcbet_t", "ccbet_t", "donk_t", "fmcb_t", "bmcb_t"] },
  { clave: "categoria.river", codigos: ["bet_r", "check_r", "cbet_r", "fcbet_r", "ccbet_r", "donk_r"] },
  { clave: "categoria.showdown", codigos: ["wtsd", "wsd", "wwsf"] },
];

export const kCategoriaOtras = "categoria.otras";

// The offered codes by category, in the table's order; codes of no category go to "Otras" in the order given.
// Categories without an offered code are left out.
export function categoriasDe(ofrecidos: readonly string[]): Categoria[] {
  const hay = new Set(ofrecidos);
  const listados = new Set(CATEGORIAS_ESTADISTICAS.flatMap((c) => c.codigos));
  const categorias = CATEGORIAS_ESTADISTICAS.map((c) => ({ clave: c.clave, codigos: c.codigos.filter((x) => hay.has(x)) }));
  categorias.push({ clave: kCategoriaOtras, codigos: ofrecidos.filter((x) => !listados.has(x)) });
  return categorias.filter((c) => c.codigos.length > 0);
}

// Trimmed, without accents (canonical decomposition, combining marks dropped) and in lower case.
export function normalizarBusqueda(texto: string): string {
  return texto.trim().normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
}

// Whether a statistic matches an already normalised search: its name, code, description or category label.
export function coincide(busqueda: string, textos: readonly string[]): boolean {
  if (busqueda === "") return true;
  return textos.some((t) => normalizarBusqueda(t).includes(busqueda));
}

// Ticking a category adds its missing codes at the end, in category order; unticking removes them all.
export function alternarCategoria(elegidos: readonly string[], codigos: readonly string[]): string[] {
  const todos = codigos.every((c) => elegidos.includes(c));
  if (todos) return elegidos.filter((c) => !codigos.includes(c));
  return [...elegidos, ...codigos.filter((c) => !elegidos.includes(c))];
}

export function alternarCodigo(elegidos: readonly string[], codigo: string): string[] {
  return elegidos.includes(codigo) ? elegidos.filter((c) => c !== codigo) : [...elegidos, codigo];
}

// Moves the item at `i` one place up (-1) or down (+1); outside the list nothing moves.
export function mover(elegidos: readonly string[], i: number, paso: -1 | 1): string[] {
  const j = i + paso;
  if (i < 0 || j < 0 || i >= elegidos.length || j >= elegidos.length) return [...elegidos];
  const lista = [...elegidos];
  [lista[i], lista[j]] = [lista[j], lista[i]];
  return lista;
}
