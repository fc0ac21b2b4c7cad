// The page says which language its texts are in (the document's `lang`), so that a screen reader
// reads them in that language: the active language of the translations, followed as it changes.
import { useEffect } from "react";
import { useTranslation } from "react-i18next";

export function useDocumentLanguage() {
  const { i18n } = useTranslation();
  useEffect(() => {
    const follow = (language) => document.documentElement.setAttribute("lang", language);
    follow(i18n.resolvedLanguage ?? i18n.language);
    i18n.on("languageChanged", follow);
    return () => i18n.off("languageChanged", follow);
  }, [i18n]);
}
