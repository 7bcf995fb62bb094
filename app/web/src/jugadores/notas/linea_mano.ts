// The one-line summary of a hand for one player, as a player note quotes it.
import type { DetalleMano } from "../../intercambio/constructores";

const kCalles = ["preflop", "flop", "turn", "river"] as const;
const kLetras: Readonly<Record<string, string>> = { fold: "F", check: "X", call: "C", bet: "B", raise: "R" };

// Whole when whole, else one decimal with a point; 0 when the big blind is 0.
function enBb(importe: number, ciegaGrande: number): string {
  if (!(ciegaGrande > 0)) return "0";
  return String(Math.round((importe / ciegaGrande) * 10) / 10);
}

function cartasCalle(board: string, calle: (typeof kCalles)[number]): string {
  if (calle === "flop") return board.slice(0, 6);
  if (calle === "turn") return board.slice(6, 8);
  if (calle === "river") return board.slice(8, 10);
  return "";
}

export function lineaResumenMano(
  detalle: DetalleMano,
  jugador: string,
  fechaHora: (segundos: number) => string,
  nombreCalle: (calle: string) => string,
): string {
  const partes = [fechaHora(detalle.inicioUtc)];
  const suyo = detalle.jugadores.find((j) => j.nombre === jugador);
  const cartas = suyo?.cartas && !suyo.cartas.includes("?") ? suyo.cartas : "";
  const posicion = suyo?.posicion ?? "?";
  partes.push(cartas ? `${posicion} ${cartas}` : posicion);
  for (const calle of kCalles) {
    const suyas = detalle.acciones.filter((a) => a.calle === calle && a.jugador === jugador && kLetras[a.tipo]);
    if (suyas.length === 0) continue;
    const acciones = suyas.map((a) => {
      const letra = kLetras[a.tipo];
      if (letra === "F" || letra === "X") return letra;
      const importe = a.tipo === "raise" ? a.totalCalle : a.importe;
      return `${letra} ${enBb(importe, detalle.ciegaGrande)}bb${a.allIn ? " all-in" : ""}`;
    });
    const board = cartasCalle(detalle.board, calle);
    partes.push(`${nombreCalle(calle)}${board ? " " + board : ""}: ${acciones.join(", ")}`);
  }
  if (suyo) {
    const neto = enBb(suyo.neto, detalle.ciegaGrande);
    partes.push(`${Number(neto) > 0 ? "+" : ""}${neto}bb`);
  }
  return partes.join(" · ");
}
