// The main area's screens without hands: welcome (an empty database) and a mode without hands.
import { traducir } from "../textos";
import type { Principal } from "./estado";
import { Logo } from "./logo";

export function BotonImportar({ principal }: { principal: Principal }) {
  const importando = principal.importando.value;
  return (
    <button type="button" class="primario" disabled={importando} onClick={() => void principal.importarCarpeta()}>
      {traducir(importando ? "importar.importando" : "importar.boton")}
    </button>
  );
}

export function Bienvenida({ principal }: { principal: Principal }) {
  return (
    <section class="pantalla-vacia bienvenida">
      <Logo tamano={116} />
      <h1>{traducir("bienvenida.titulo")}</h1>
      {principal.reiniciada.value && <p class="aviso">{traducir("bienvenida.reiniciada")}</p>}
      <p>{traducir("bienvenida.texto")}</p>
      <p class="suave">{traducir("bienvenida.privacidad")}</p>
      <BotonImportar principal={principal} />
    </section>
  );
}

export function SinManosDelModo({ principal }: { principal: Principal }) {
  const modo = principal.modo.value;
  const otro = modo === "cash" ? "torneo" : "cash";
  return (
    <section class="pantalla-vacia">
      <h2>{traducir(`modo.${modo}.sinManos`)}</h2>
      <p>{traducir(`modo.${modo}.sinManosTexto`)}</p>
      <div class="botones">
        <BotonImportar principal={principal} />
        <button type="button" onClick={() => principal.elegirModo(otro)}>
          {traducir(`modo.irA.${otro}`)}
        </button>
      </div>
    </section>
  );
}
