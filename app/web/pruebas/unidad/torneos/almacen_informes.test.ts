import { describe, expect, it } from "vitest";

import { crearAlmacenInformes } from "../../../src/torneos/almacen_informes";
import { informePorDefecto } from "../../../src/torneos/informes_guardados";
import { almacenFalso } from "../filtros/almacen";

const kClave = "talvex-tracker.informes.v1";

const informes = (n: number) => Array.from({ length: n }, (_, i) => informePorDefecto(`Informe ${i}`)).map((r, i) => ({ ...r, id: `i${i}` }));

describe("the saved reports' setting", () => {
  it.each<[string, Record<string, string>]>([
    ["an empty store", {}],
    ["a stored value that is no list", { [kClave]: '{"a":1}' }],
  ])("reads no saved list from %s", (_, inicial) => {
    const { almacen } = almacenFalso(inicial);
    expect(crearAlmacenInformes(almacen).informes.value).toBeNull();
    expect(almacen.setItem).not.toHaveBeenCalled();
  });

  it("keeps the first 50 valid stored reports, cleaned by the reports' reader", () => {
    const lista = [{ n: -1 }, ...informes(60)];
    const { almacen } = almacenFalso({ [kClave]: JSON.stringify(lista) });
    expect(crearAlmacenInformes(almacen).informes.value).toEqual(informes(50));
  });

  it("cuts the saved reports to 50", () => {
    const { datos, almacen } = almacenFalso();
    const a = crearAlmacenInformes(almacen);
    a.guardar(informes(55));
    expect(JSON.parse(datos.get(kClave) as string)).toHaveLength(50);
    expect(a.informes.value).toEqual(informes(50));
  });
});
