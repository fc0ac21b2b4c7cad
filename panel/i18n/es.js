// Spanish texts of the panel; every key not listed here shows its English text.
export const es = {
  home: "Casa",
  comments: "Comentarios",
  "no-comments": "No Hay Comentarios Disponibles",
};
