import { describe, expect, test } from "vitest";

import { recortarEscrito } from "../../../src/comun/limite_caracteres";

const emoji = (n: number) => "😀".repeat(n);

describe("a box's limit counts characters, not UTF-16 units", () => {
  test.each([
    ["100 emoji fit a box of 100", emoji(100), 200, 100, null],
    ["the 101st emoji typed at the end goes", emoji(101), 202, 100, { valor: emoji(100), cursor: 200 }],
    ["a paste in the middle keeps its start and what followed", "ab" + "XYZ" + "cd", 5, 5, { valor: "abXcd", cursor: 3 }],
    ["astral pastes lose whole characters", "a" + emoji(3) + "b", 7, 3, { valor: "a😀b", cursor: 3 }],
    ["with nothing before the caret the end goes", "abcdef", 0, 4, { valor: "abcd", cursor: 0 }],
    ["a text at the limit is left alone", "abcd", 2, 4, null],
  ])("%s", (_caso, valor, cursor, maximo, esperado) => {
    expect(recortarEscrito(valor, cursor, maximo)).toEqual(esperado);
  });
});
