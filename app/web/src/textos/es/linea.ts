export default {
  sinAccion: "No actuó",
};
