// A player's name as a room wrote it, shown isolated: a nick may carry right-to-left text or direction
// controls (an unclosed U+202E), which must never reorder the words and amounts around it.
import { Fragment } from "preact";

import { traducir } from "../textos";

export function Nick({ nombre }: { nombre: string }) {
  return <bdi class="nick">{nombre}</bdi>;
}

const kMarca = "\u0000";

// A catalogue text whose {jugador} is the name, isolated.
export function TextoConNick({
  clave,
  nombre,
  parametros = {},
}: {
  clave: string;
  nombre: string;
  parametros?: Readonly<Record<string, unknown>>;
}) {
  const [antes, ...resto] = traducir(clave, { ...parametros, jugador: kMarca }).split(kMarca);
  return (
    <>
      {antes}
      {resto.map((trozo, i) => (
        <Fragment key={i}>
          <Nick nombre={nombre} />
          {trozo}
        </Fragment>
      ))}
    </>
  );
}
