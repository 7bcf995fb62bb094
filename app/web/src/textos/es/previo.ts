export default {
  nada: "Nadie entra (puede abrir)",
  limp: "Hay limps",
  raise: "Hay una subida (open)",
  raise2: "3-bet o más",
  primero: "Habla el primero",
  check: "Le pasan",
  bet: "Le apuestan",
  bet_raise: "Apuesta y subida",
  ninguno: "No actúa en esta calle",
};
