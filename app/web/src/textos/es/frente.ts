export default {
  fold: "Todos se tiran",
  call1: "Un rival paga",
  call2: "Dos rivales pagan",
  call3: "Tres o más pagan",
  raise: "Le suben",
  call_raise: "Squeeze (uno paga y otro sube)",
  check: "Pasan",
  bet: "Le apuestan",
  ninguno: "Nadie actúa después",
};
