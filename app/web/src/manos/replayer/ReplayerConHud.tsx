// The replayer of a hand window, with the HUD of its players.
import { Replayer, type PropsReplayer } from "./Replayer";

export function ReplayerConHud(p: Omit<PropsReplayer, "hud" | "menuHudAbierto">) {
  return <Replayer {...p} />;
}
