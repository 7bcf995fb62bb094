// The raster skins, drawn by the build (scripts/cartas_raster.ts).
declare module "virtual:cartas-raster" {
  const cartas: {
    ruzuvoru: Readonly<Record<string, string>>;
    clasica: Readonly<Record<string, string>>;
    dorsoClasica: string;
  };
  export default cartas;
}
