// The tick steps of an axis that counts whole things (hands, tournaments): with only a few of them a chart would
// put ticks at 0.5 steps and write each rounded number twice.
export const kPasosEnteros = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1e3, 2e3, 5e3, 1e4, 2e4, 5e4, 1e5, 2e5, 5e5, 1e6, 2e6, 5e6, 1e7];
