/*
 * Keeps the French and English interface texts in one table for the whole process and finds them
 * by target name and item number. The table fills itself from the built-in array at its first use,
 * whichever public function comes first. RegisterCaptions then adds entries or replaces those with
 * the same target and item, and Caption and AllCaptions read the result. Texts are handed out by
 * value, so one fetched before a registration keeps its old wording until it is asked for again.
 */
#include "captions.h"

#include <QHash>

namespace tramoline {

namespace {

// One row of the built-in array. It holds only pointers to literals and a number, so the array is
// ready before any code runs, and no QString is built until the table is.
struct BuiltIn {
    // Compared whole and with case. A dot has no special meaning: "PictureError.open" is simply
    // another target than "PictureError", and neither stands in for the other.
    const char8_t* target;
    // -1 is the target's own text, 0 and up one of its choices: "RdgFond" has its title at -1 and
    // "quadrillage" at 0. Numbers may be left out, as 2 is for "RdgFond"; a lookup of such a gap
    // gives the caller's fallback unless an entry was registered for it.
    int item;
    const char8_t* french;
    const char8_t* english;
};

// The order of the rows is the order in which AllCaptions lists them. A second row with the same
// target and item would overwrite the first without notice, so each pair should appear once. Texts
// are kept to the letter: the padding spaces of the group titles, the \r in "LblRetourPoints" and
// the %1 and %2 of the picture errors all reach the caller untouched.
const BuiltIn kShellCaptions[] = {
    {u8"Fichier", -1, u8"Fichier", u8"File"},
    {u8"Commencer", -1, u8"Quitter", u8"Exit"},
    {u8"Langage", -1, u8"Langue", u8"Language"},
    {u8"French", -1, u8"Français", u8"French"},
    {u8"English", -1, u8"Anglais", u8"English"},
    {u8"Apropos", -1, u8"A propos", u8"About"},
    {u8"LbSpChargerObjetPte", -1,
     u8"Après avoir copié l'objet PTE dans le presse-papier, cliquez ici",
     u8"After copying the PTE object into the clipboard, click here"},
    {u8"LbSpCreation", -1, u8"Créer une nouvelle courbe", u8"Create a new curve"},
    {u8"RdgChoixEcran", -1, u8"  format d'écran  ", u8"  screen format  "},
    {u8"LblStopMarquage", -1, u8"Arrêter le marquage", u8"Stop Marking"},
    {u8"LblRefairePoints", -1, u8"Refaire la courbe", u8"Redo curve"},
    {u8"LblOKcourbe", -1, u8"OK, courbe terminée", u8"OK, curve over"},
    {u8"LblCadre", -1, u8"Mettre un cadre", u8"Put a framework"},
    {u8"LblEffacerCadre", -1, u8"Effacer le cadre", u8"Clear framework"},
    {u8"LblEtapeAvant", -1, u8"Etape précédente", u8"Previous step"},
    {u8"LblEtapeApres", -1, u8"Etape suivante", u8"Next step"},
    {u8"LblRefaireTout", -1, u8"Tout recommencer", u8"All over again"},
    {u8"LblAide", -1, u8"Aide", u8"Help"},
    {u8"LblVarDep", -1, u8"Début", u8"Start"},
    {u8"LblVarFin", -1, u8"Fin", u8"End"},
    {u8"LblVarAnnule", -1, u8"Annuler", u8"Cancel"},
    {u8"LblVarSave", -1, u8"Enregistrer", u8"Save"},
    {u8"LblParaAnnuleTout", -1, u8"Annuler tout", u8"Undo all"},
    {u8"LblParaFini", -1, u8"Terminé", u8"Completed"},
    {u8"LblEnregistrerCourbe", -1, u8"Enregistrer la courbe", u8"Save the curve"},
    {u8"LblTravauxEnCours", -1, u8"Travaux en cours...", u8"Busy..."},
    {u8"LbSpTransfertSeul", -1, u8"Mettre à nouveau l'objet dans le presse-papier",
     u8"Again put the object into the clipboard"},
    {u8"LbSpNvlObjet", -1,
     u8"Appliquer les mêmes paramètres à un autre objet déjà mis dans le presse-papier",
     u8"Apply the same settings to another object already in the clipboard"},
    {u8"GbxTemps", -1, u8"  Gérer le temps (en ms)  ", u8"  Manage time (ms)  "},
    {u8"ChBxSpeedUp", -1, u8"progression géométrique", u8"geometrical progression"},
    {u8"LblChoixTemps", -1, u8"D'autres options pour le réglage des temps : cliquer ici",
     u8"Other options for setting the time: click here"},
    {u8"LblVitConstante", -1, u8"Vitesse constante (tous les points, sauf le 1, sont concernés)",
     u8"Constant speed (all points except the 1, are concerned)"},
    {u8"LblTempsConstant", -1, u8"Temps constant entre les points (sauf le 1)",
     u8"Constant time between points (except 1)"},
    {u8"LblTempsPerso", -1, u8"Retour à la gestion personnelle du temps",
     u8"Back to personal time management"},
    {u8"LblAllerAAuRalenti", -1, u8"Mettre un ralenti au début et/ou à la fin",
     u8"Put a slow down at start and/or at the end"},
    {u8"LblChoixProportionnel", -1, u8"Augmenter ou diminuer la durée de l'animation",
     u8"Increase or Decrease the duration of the animation"},
    {u8"RdgChoixRalenti", -1, u8" Agir sur ", u8" Act on "},
    {u8"RdgChoixRalenti", 0, u8"rien", u8"nothing"},
    {u8"RdgChoixRalenti", 1, u8"le début", u8"start"},
    {u8"RdgChoixRalenti", 2, u8"la fin", u8"end"},
    {u8"RdgbxRalForce", 0, u8"léger", u8"light"},
    {u8"RdgbxRalForce", 1, u8"moyen", u8"medium"},
    {u8"RdgbxRalForce", 2, u8"fort", u8"high"},
    {u8"RdgModeAff", -1, u8"  Affichage de la courbe  ", u8"  Curve Display  "},
    {u8"RdgModeAff", 1, u8"ligne", u8"line"},
    {u8"RdgModeAff", 2, u8"ligne 2", u8"line 2"},
    {u8"RdgModeAff", 3, u8"gros points", u8"big points"},
    {u8"RdgFond", -1, u8"  le fond  ", u8"  background  "},
    {u8"RdgFond", 0, u8"quadrillage", u8"grid"},
    {u8"RdgFond", 1, u8"uni", u8"plain"},
    {u8"RdgFond", 3, u8"traitée", u8"processed"},
    {u8"RdgTangentes", -1, u8"  Tangentes  ", u8"  Tangents  "},
    {u8"RdgTangentes", 0, u8"toutes les tangentes", u8"all tangents"},
    {u8"RdgTangentes", 1, u8"aucune", u8"no one"},
    {u8"RdgTangentes", 2, u8"seulement celles utilisées", u8"only those used"},
    {u8"RdgActionsTangentes", -1, u8"  alignements des tangentes  ",
     u8"  alignments of tangents  "},
    {u8"RdgActionsTangentes", 0, u8"ne rien changer", u8"no change"},
    {u8"RdgActionsTangentes", 1, u8"aucun alignement", u8"no alignment"},
    {u8"RdgActionsTangentes", 2, u8"aligner toutes les tangentes", u8"align all tangents"},
    {u8"RdgActionsTangentes", 3, u8"rompre là où je clique", u8"break where I click"},
    {u8"RdgActionsTangentes", 4, u8"aligner là où je clique", u8"align where I click"},
    {u8"RdgCadreOuPoints", -1, u8"  Travailler sur :  ", u8"  Working on :  "},
    {u8"RdgCadreOuPoints", 0, u8"le cadre", u8"the frame"},
    {u8"RdgCadreOuPoints", 1, u8"les points", u8"the points"},
    {u8"ChBxFermerCourbe", -1, u8"Fermer la courbe", u8"Closed curve"},
    {u8"ChbxOpacite", -1, u8"Opacité", u8"Opacity"},
    {u8"ChBxEgal", -1, u8"égaux", u8"equal"},
    {u8"ChBxCentreEgal", -1, u8"Egaux", u8"Equal"},
    {u8"LblRetourPoints", -1, u8"Retour des points de contrôle\rdans la surface visible",
     u8"Return control points\rin visible area"},
    {u8"GbxInfoParaPoint", -1, u8" point actuel ", u8" current point "},
    {u8"LblSouris", -1, u8"souris", u8"mouse"},
    {u8"LblDeplaceCurseur", -1, u8"déplacez le curseur pour choisir le point",
     u8"move the cursor to select the point"},
    {u8"Rdg_inverse180_OuPas", -1, u8"  rotation supplémentaire  ", u8"  additional rotation  "},
    {u8"Rdg_inverse180_OuPas", 0, u8"retourner l'objet (180°)", u8"return the object (180 °)"},
    {u8"Rdg_inverse180_OuPas", 1, u8"pas de retournement", u8"no reversal"},
    {u8"RgTraces", -1, u8"  visibilité des traces  ", u8"  visibility of the traces  "},
    {u8"RgTraces", 0, u8"toujours visibles", u8"always visible"},
    {u8"RgTraces", 1, u8"durée limitée", u8"limited time"},
    {u8"FtraitePhoto", -1, u8"Traitement d'une photo", u8"Photo processing"},
    // Extras window
    {u8"GbxActionsCourbeIntacte", -1, u8"  Des actions qui ne changent pas la courbe  ",
     u8"  Actions that do not change the curve  "},
    {u8"ChbxInverserCourbe", -1, u8"Inverser le sens de parcours de la courbe",
     u8"Reverse the direction of travel of the curve"},
    {u8"ChBxSupKP", -1, u8"Supprimer des points-clés", u8"Delete keypoints"},
    {u8"ChBxRecalerTemps", -1, u8"Recaler le temps du premier point-clé",
     u8"Reset the time of the first keypoint"},
    {u8"LbliResteKP", -1, u8"Il en reste", u8"Remaining"},
    {u8"LbliSupDeb", -1, u8"Début", u8"Start"},
    {u8"LbiSupFin", -1, u8"Fin", u8"End"},
    {u8"LbliTemps1erPoint", -1, u8"premier point à : ", u8"first point at : "},
    {u8"LbliTempsDerPoint", -1, u8"dernier point à : ", u8"last point at : "},
    {u8"LbliKpUtilisables", -1, u8"points-clés utilisables :", u8"keypoints for use :"},
    {u8"ChbxLaisserTraces", -1, u8"laisser des traces", u8"leave traces"},
    {u8"LblTousLes", -1, u8"Tous les", u8"Every"},
    {u8"LblpointsCles", -1, u8"points-clés", u8"keypoints"},
    {u8"Lbl1ereTrace", -1, u8"1ère trace au point-clé ", u8"First trace at keypoint "},
    {u8"LblDerTrace", -1, u8"dernière trace au point-clé", u8"last trace at key point "},
    {u8"LblVisible100", -1, u8"voir pendant", u8"see for"},
    {u8"LblDisparitionSur", -1, u8"disparition en", u8"disappearance in"},
    {u8"LblExtrasAppliquer", -1, u8"Appliquer et sortir", u8"Apply and exit"},
    {u8"LbSpAnnulerExtras", -1, u8"Annuler", u8"Cancel"},
    // Photo window
    {u8"ChbxMonochrome", -1, u8"Monochrome", u8"Monochrome"},
    {u8"ChbxAttenuation", -1, u8"Atténuation", u8"Softening"},
    {u8"ChbxTrait", -1, u8"Traits", u8"Lines"},
    {u8"LblCliquerCouleur", -1, u8"Cliquez sur une couleur", u8"Click on a color"},
    {u8"BtnOKTraitePhoto", -1, u8"OK", u8"OK"},
    // Not widgets: the texts of choosing a photo.
    {u8"ChoosePhoto.mismatch", -1, u8"Le format ne correspond pas, l'image sera déformée",
     u8"Le format ne correspond pas, l'image sera déformée"},
    {u8"ChoosePhoto.filter", -1, u8"Images (*.jpg *.jpeg *.jpe *.jfif *.bmp *.png)",
     u8"Pictures (*.jpg *.jpeg *.jpe *.jfif *.bmp *.png)"},
    {u8"PictureError", -1,
     u8"La photo « %1 » ne peut pas être chargée ; la photo précédente reste.",
     u8"The photo \"%1\" cannot be loaded; the previous photo stays."},
    {u8"PictureError.open", -1, u8"Le fichier ne peut pas être ouvert.",
     u8"The file cannot be opened."},
    {u8"PictureError.empty", -1, u8"Le fichier est vide.", u8"The file is empty."},
    {u8"PictureError.file", -1, u8"Le fichier est trop gros pour une photo.",
     u8"The file is too large for a photo."},
    {u8"PictureError.unreadable", -1, u8"Ce n'est pas une image lisible.",
     u8"This is not a readable picture."},
    {u8"PictureError.damaged", -1, u8"L'image est tronquée ou endommagée.",
     u8"The picture is truncated or damaged."},
    {u8"PictureError.cmyk", -1,
     u8"Les images JPEG en CMJN ne sont pas prises en charge : enregistrez-la en RVB.",
     u8"CMYK JPEG pictures are not supported: save it as RGB."},
    {u8"PictureError.size", -1, u8"L'image est trop grande (%1 × %2 pixels).",
     u8"The picture is too large (%1 × %2 pixels)."},
    {u8"PictureError.memory", -1, u8"La mémoire manque pour cette image.",
     u8"Not enough memory for this picture."},
    // Preview bar
    {u8"PreviewBar.title", -1, u8"Aperçu", u8"Preview"},
    {u8"PreviewBar.play", -1, u8"Lecture", u8"Play"},
    {u8"PreviewBar.pause", -1, u8"Pause", u8"Pause"},
    {u8"PreviewBar.speed", -1, u8"Vitesse de l'aperçu", u8"Preview speed"},
    {u8"PreviewBar.speed", 0, u8"0,5×", u8"0.5×"},
    {u8"PreviewBar.speed", 1, u8"1×", u8"1×"},
    {u8"PreviewBar.speed", 2, u8"2×", u8"2×"},
};

// The u8 literals are char8_t, while this overload takes char. The cast changes only the pointer
// type, and the bytes are decoded as UTF-8 up to the terminating zero, so `s` must be
// zero-terminated.
QString u(const char8_t* s)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// Joins both parts of the lookup into one hash key: "RdgFond" with 0 gives "RdgFond#0", with -1
// "RdgFond#-1". Two different pairs cannot give the same key, even if a target contains '#',
// because the number never does and so the last '#' always separates them.
QString key(const QString& target, int item)
{
    return target + QLatin1Char('#') + QString::number(item);
}

// The list owns the entries and the hash tells where each one stands. Entries are appended or
// overwritten but never removed or moved, which keeps every stored position valid; removing one
// would mean renumbering all those after it.
struct Table {
    // Positions rather than pointers, because the list may move its entries in memory when it
    // grows.
    QHash<QString, int> index;
    QList<CaptionEntry> entries;

    // The built-in rows go through the same add as later registrations, so they come first in the
    // list and a registered entry can replace them.
    Table()
    {
        for (const BuiltIn& b : kShellCaptions)
            add({u(b.target), b.item, u(b.french), u(b.english)});
    }
    // Adds the entry, or replaces the one with the same target and item.
    void add(const CaptionEntry& e)
    {
        const QString k = key(e.target, e.item);
        auto it = index.find(k);
        if (it != index.end()) {
            // The new entry takes the old one's place, so the index needs no change and the order
            // stays. Both languages are replaced together: an entry with an empty English text
            // leaves that caption empty in English, as nothing is merged from the old one.
            entries[*it] = e;
            return;
        }
        // The size before the append is the position the entry is about to get: 0 for the first, 1
        // for the second. With the two lines swapped, the index would point one past it.
        index.insert(k, int(entries.size()));
        entries.append(e);
    }
};

// Built at the first call rather than at program start, so code that registers or asks for
// captions during static initialisation in another source file already finds the built-in rows in
// place.
Table& table()
{
    static Table t;
    return t;
}

}  // namespace

// Entries are applied in list order, so of two with the same target and item the later one wins.
// An empty list changes nothing.
void RegisterCaptions(const QList<CaptionEntry>& entries)
{
    for (const CaptionEntry& e : entries) table().add(e);
}

// Looks up one text. Caption("RdgFond", 1, 0, x) searches for "RdgFond#0" and gives "grid" from
// the built-in rows; with language 0 it gives "quadrillage".
QString Caption(const QString& target, int language, int item, const QString& fallback)
{
    // Read through a const reference: on a list still shared with a caller of AllCaptions, a
    // non-const operator[] would first copy the whole list.
    const Table& t = table();
    auto it = t.index.find(key(target, item));
    // The fallback is for a missing pair only. A missing item does not fall back to the target's
    // -1 text, and an entry found with an empty text returns that empty text.
    if (it == t.index.end()) return fallback;
    const CaptionEntry& e = t.entries[*it];
    // Only 1 selects English; any other value, negative ones included, gives French.
    return language == 1 ? e.english : e.french;
}

// Built-in rows first, then the registered additions in the order they came.
QList<CaptionEntry> AllCaptions()
{
    // The returned list shares its data with the table until one of them is changed, so the call
    // is cheap, and a later registration does not show in a list already handed out.
    return table().entries;
}

}  // namespace tramoline
