/*
 * Turns a message number and a language into the text to show, from one constant table that pairs
 * French with English. The number is a position in the table, so the constants in the msg
 * namespace and the order of the entries must change together: an entry inserted in the middle
 * shifts the text of each later number. Lookup changes no state, so calls need no set-up or order.
 * Texts come back raw: %1 in 38 to 40 is still to be filled in, and the spaces ending 14 and
 * starting 15 leave room for a number between them.
 */
#include "messages.h"

namespace tramoline {

namespace {

// Pair n is at index n - 1: French, English.
const MessagePair kMessages[MessageCount] = {
    {u8"Etape 1 : choisissez le format d'écran et cliquez sur Créer une nouvelle courbe",
     u8"Step 1 : choose the screen format and click create a new curve"},  // 1
    {u8"Etape 2 : cliquez dans la zone de travail pour marquer de 4 à 49 points",
     u8"Step 2 : click in the area of work to mark between 4 and 49 points"},  // 2
    {u8"Etape 3 : Vous pouvez déplacer les points de contrôle avec la souris, changer le nombre de "
     u8"points de la courbe et mettre un cadre",
     u8"Step 3 : You can move the control points with the mouse, change the number of points of "
     u8"the curve and put a framework"},  // 3
    {u8"Après avoir placé le cadre avec la souris, vous pouvez le déplacer et changer sa taille",
     u8"After placing the frame with the mouse, you can move and resize"},                   // 4
    {u8"Etape 4 : gestion du temps, voyez l'aide", u8"Step 4 : time management, see Help"},  // 5
    {u8"Etape 5 : changer éventuellement les paramètres des points-clés",
     u8"Step 5 : eventually change the parameters of keypoints"},  // 6
    {u8"Etape 6 : L'objet PTE est dans le presse-papier, collez-le dans PTE",
     u8"Step 6 : The PTE object is in the clipboard, paste it into PTE"},  // 7
    {u8"Un nouvel objet a été mis dans le presse-papier,collez-le dans PTE",
     u8"A new object has been put on the clipboard, paste it into PTE"},        // 8
    {u8"Charger une courbe", u8"Load a curve"},                                 // 9
    {u8" Courbe de Bézier pour objet PTE", u8"  Bezier curve for PTE object"},  // 10
    {u8"Le dernier point ne peut être choisi comme départ",
     u8"The last point can not be chosen as start"},                                   // 11
    {u8"Le maximum (16 parties) est atteint", u8"The maximum (16 parts) is reached"},  // 12
    {u8"nombre insuffisant de points", u8"insufficient number of points"},             // 13
    {u8"La courbe avait ", u8"The curve had "},                                        // 14
    {u8" points, si vous changez ça,\r les paramètres déjà introduits (temps...) seront annulés.",
     u8" points, if you change this number,\r parameters already introduced (time ...) will be "
     u8"canceled."},                                                // 15
    {u8"Ce n'est pas un objet PTE", u8"This is not a PTE object"},  // 16
    {u8"Réglage du temps global pour durée constante entre les points",
     u8"Setting  the overall time with constant duration between points"},  // 17
    {u8"Réglage du temps global pour déplacement à vitesse constante",
     u8"Setting the overall time to move at constant speed"},  // 18
    {u8"Augmenter ou diminuer le temps de l'animation (proportionnel)",
     u8"Increase or decrease the duration of the animation (proportional)"},                 // 19
    {u8"Durée minimum pour la vue : ", u8"Minimum time for the slide : "},                   // 20
    {u8"le ralenti commence au premier point", u8"the slow down start at the first point"},  // 21
    {u8"le ralenti se termine au dernier point", u8"the slow down ends at the last point"},  // 22
    {u8"choisissez où il doit se terminer", u8"choose where it should end"},                 // 23
    {u8"choisissez où il commence", u8"choose where to begin to do"},                        // 24
    {u8"Appliquer", u8"Apply"},                                                              // 25
    {u8"Choisir un ralenti, l'appliquer et terminer par enregistrer",
     u8"Choose a slow down, apply and finish with save"},                         // 26
    {u8" Intensité du ralenti ", u8" intensity of slow down "},                   // 27
    {u8"Erreur dans le fichier, j'abandonne", u8"Error in the file, I give up"},  // 28
    {u8"Le fichier existe, voulez-vous le remplacer ?",
     u8"The file exists, do you want to replace it ?"},  // 29
    {u8"Il est possible que le temps du premier point-clé soit faux : à vous de le rectifier à "
     u8"l'étape 4",
     u8"Perhaps the time of the first keypoint is false : you can correct it in step 4"},  // 30
    {u8"Mauvaise valeur pour le numéro de la première trace",
     u8"Bad value for the number of the first trace"},  // 31
    {u8"Mauvaise valeur pour le numéro de la dernière trace",
     u8"Bad value for the number of the last trace"},  // 32
    {u8"Mauvaise valeur d'espacement entre traces",
     u8"Wrong value of spacing between traces"},  // 33
    {u8"Mauvaise valeur pour la durée de la trace",
     u8"Bad value for the duration of the trace"},  // 34
    {u8"Mauvaise valeur pour la durée d'extinction de la trace",
     u8"Bad value for the duration of extinction of the trace"},                              // 35
    {u8"Vous voulez vraiment quitter Tramoline ?", u8"You really want to exit Tramoline ?"},  // 36
    {u8"Refusé : plusieurs objets au même niveau",
     u8"Refused: multiple objects at the same level"},  // 37
    {u8"Enregistrement impossible, le disque est plein : %1",
     u8"Cannot save, the disk is full: %1"},  // 38
    {u8"Enregistrement impossible, pas de permission d'écrire : %1",
     u8"Cannot save, no permission to write: %1"},  // 39
    {u8"Enregistrement impossible, le dossier n'existe pas : %1",
     u8"Cannot save, the folder does not exist: %1"},  // 40
    {u8"L'objet n'a pas la forme attendue pour les traces (GUID en deuxième ligne, PanSpeed, "
     u8"RotateSpeed et ZoomSpeed à la suite, un premier point-clé) : aucune trace n'est faite",
     u8"The object does not have the form expected for traces (GUID on the second line, PanSpeed, "
     u8"RotateSpeed and ZoomSpeed one after the other, a first keypoint): no trace is made"},  // 41
    {u8"Refusé : le temps du premier point-clé de l'objet n'est pas entre 0 et 300000 ms",
     u8"Refused: the time of the object's first keypoint is not between 0 and 300000 ms"},  // 42
    {u8"Valeur hors des limites admises : ", u8"Value out of the allowed range: "},  // 43
    {u8"Les réglages n'ont pu être enregistrés à aucun de ces endroits :",
     u8"The settings could not be saved in any of these places:"},  // 44
    {u8"Refusé : le texte copié dépasse 16 Mo ou un million de lignes, ce n'est pas un objet PTE",
     u8"Refused: the copied text is over 16 MB or a million lines, it is not a PTE object"},  // 45
};

}  // namespace

// Checks the number, picks the pair, then the language, and decodes the chosen text into a new
// QString. For example, number 16 (msg::NotPteObject) with language 1 reads kMessages[15] and
// gives "This is not a PTE object"; with language 0 it gives "Ce n'est pas un objet PTE". Only the
// number is range-checked: a language other than 1, even one that is neither 0 nor 1, falls back
// to French instead of failing.
QString Message(int number, int language)
{
    // Must come before the table access: number 0 would read index -1 and number 46 would read
    // index 45, one past the last entry, 44. Zero is a real case, since
    // AcquisitionResult::refusalMessage returns 0 when nothing was refused, and that yields an
    // empty string here. An empty result therefore means "no message", and a caller that needs a
    // text has to pass a number from 1 to 45.
    if (number < 1 || number > MessageCount) return {};
    const MessagePair& pair = kMessages[number - 1];
    // The table holds UTF-8 bytes as char8_t, a type distinct from char in C++20, and the cast
    // only views the same bytes as char; no conversion happens until fromUtf8. Decoding as UTF-8
    // matters for the French side: "é" is stored as the two bytes C3 A9 and becomes one QChar,
    // where a Latin-1 read would give two wrong characters. No length is passed, so reading stops
    // at the literal's terminating zero. The result owns its characters, so filling in %1 leaves
    // the table untouched.
    return QString::fromUtf8(
        reinterpret_cast<const char*>(language == 1 ? pair.english : pair.french));
}

}  // namespace tramoline
