import { expect, test } from "vitest";

import { leerCarpetas, ofrecerPt4 } from "../../../src/importacion/vigilancia";

const carpeta = (ruta: string) => ({ ruta, existe: true, importados: 3 });

test.each([
  ["/home/u/AppData/PokerTracker 4/Processed", [], true],
  ["/home/u/AppData/PokerTracker 4/Processed", [carpeta("/home/u/AppData/PokerTracker 4/Processed")], false],
  ["/home/u/AppData/PokerTracker 4/Processed", [carpeta("/HOME/U/appdata/pokertracker 4/processed")], false],
  ["/home/u/AppData/PokerTracker 4/Processed", [carpeta("/home/u/historiales")], true],
  [null, [], false],
])("the PT4 folder %s is offered beside %j: %s", (pt4, carpetas, ofrecida) => {
  expect(ofrecerPt4(pt4, carpetas)).toBe(ofrecida);
});

test("folders read from the back end keep only rows with a path", () => {
  expect(
    leerCarpetas([{ ruta: "/a", existe: true, importados: 4 }, { ruta: 5 }, null, { ruta: "/b", existe: "si", importados: -1 }]),
  ).toEqual([
    { ruta: "/a", existe: true, importados: 4 },
    { ruta: "/b", existe: false, importados: 0 },
  ]);
  expect(leerCarpetas({ ruta: "/a" })).toEqual([]);
});
