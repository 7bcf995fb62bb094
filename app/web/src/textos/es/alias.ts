export default {
  cuentas: "{n} cuentas",
  editar: "Editar el alias",
};
