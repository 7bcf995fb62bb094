// How long a browser test waits before it fails. The ASan program and chromium on a busy two-core machine answer
// in seconds what takes milliseconds alone: Playwright's own 30 s for a click was once missed there by a settings
// tab that appears at once on an idle machine. Every wait ends as soon as what it waits for is there, so a limit
// costs nothing while the tests pass.

// One wait for the program or a page: an action, an element, a poll.
export const kEspera = 90_000;
// A test or a file's set-up: several such waits, an import through the program among them.
export const kEsperaPrueba = 300_000;
