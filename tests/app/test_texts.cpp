/*
 * Checks the wording the program shows in French and English, that it follows a language change at
 * run time, and that it fits its controls. The expected texts are written out in two tables, so a
 * change of wording in the program has to be repeated in them. Tests that need the window build
 * their own fixture, switch the language through the program's own actions and read the texts back
 * from live controls found by object name. Captions are compared both ways: from the table to the
 * window, and from the program's caption list to the table. The last test covers the texts of Qt's
 * own dialogs.
 */
#include "app_fixture.h"
#include "captions.h"
#include "example_object.h"
#include "messages.h"
#include "steps/parameter_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>

using namespace tramoline;
using namespace tramoline::test;

namespace {

// One message in both languages, as UTF-8 bytes. Language 0 is compared with french and language 1
// with english.
struct Pair {
    const char* french;
    const char* english;
};

// One expected caption. The target is the object name the control is searched by, so renaming a
// control in the program means changing its rows here too.
struct CaptionText {
    const char* target;
    // Only a RadioGroup makes use of this: -1 is the title of the group, 0 and up the text of that
    // choice. So {"RdgFond", 1, ...} is the second choice of RdgFond. Other controls have a single
    // text and carry -1.
    int item;
    const char* french;
    const char* english;
};

// Pair n at index n - 1, as the user reads them.
const Pair kMessages[] = {
    {"Etape 1 : choisissez le format d'écran et cliquez sur Créer une nouvelle courbe",
     "Step 1 : choose the screen format and click create a new curve"},  // 1
    {"Etape 2 : cliquez dans la zone de travail pour marquer de 4 à 49 points",
     "Step 2 : click in the area of work to mark between 4 and 49 points"},  // 2
    {"Etape 3 : Vous pouvez déplacer les points de contrôle avec la souris, changer le nombre de points de la courbe et mettre un cadre",
     "Step 3 : You can move the control points with the mouse, change the number of points of the curve and put a framework"},  // 3
    {"Après avoir placé le cadre avec la souris, vous pouvez le déplacer et changer sa taille",
     "After placing the frame with the mouse, you can move and resize"},  // 4
    {"Etape 4 : gestion du temps, voyez l'aide",
     "Step 4 : time management, see Help"},  // 5
    {"Etape 5 : changer éventuellement les paramètres des points-clés",
     "Step 5 : eventually change the parameters of keypoints"},  // 6
    {"Etape 6 : L'objet PTE est dans le presse-papier, collez-le dans PTE",
     "Step 6 : The PTE object is in the clipboard, paste it into PTE"},  // 7
    {"Un nouvel objet a été mis dans le presse-papier,collez-le dans PTE",
     "A new object has been put on the clipboard, paste it into PTE"},  // 8
    {"Charger une courbe",
     "Load a curve"},  // 9
    {" Courbe de Bézier pour objet PTE",
     "  Bezier curve for PTE object"},  // 10
    {"Le dernier point ne peut être choisi comme départ",
     "The last point can not be chosen as start"},  // 11
    {"Le maximum (16 parties) est atteint",
     "The maximum (16 parts) is reached"},  // 12
    {"nombre insuffisant de points",
     "insufficient number of points"},  // 13
    {"La courbe avait ",
     "The curve had "},  // 14
    {" points, si vous changez ça,\r les paramètres déjà introduits (temps...) seront annulés.",
     " points, if you change this number,\r parameters already introduced (time ...) will be canceled."},  // 15
    {"Ce n'est pas un objet PTE",
     "This is not a PTE object"},  // 16
    {"Réglage du temps global pour durée constante entre les points",
     "Setting  the overall time with constant duration between points"},  // 17
    {"Réglage du temps global pour déplacement à vitesse constante",
     "Setting the overall time to move at constant speed"},  // 18
    {"Augmenter ou diminuer le temps de l'animation (proportionnel)",
     "Increase or decrease the duration of the animation (proportional)"},  // 19
    {"Durée minimum pour la vue : ",
     "Minimum time for the slide : "},  // 20
    {"le ralenti commence au premier point",
     "the slow down start at the first point"},  // 21
    {"le ralenti se termine au dernier point",
     "the slow down ends at the last point"},  // 22
    {"choisissez où il doit se terminer",
     "choose where it should end"},  // 23
    {"choisissez où il commence",
     "choose where to begin to do"},  // 24
    {"Appliquer",
     "Apply"},  // 25
    {"Choisir un ralenti, l'appliquer et terminer par enregistrer",
     "Choose a slow down, apply and finish with save"},  // 26
    {" Intensité du ralenti ",
     " intensity of slow down "},  // 27
    {"Erreur dans le fichier, j'abandonne",
     "Error in the file, I give up"},  // 28
    {"Le fichier existe, voulez-vous le remplacer ?",
     "The file exists, do you want to replace it ?"},  // 29
    {"Il est possible que le temps du premier point-clé soit faux : à vous de le rectifier à l'étape 4",
     "Perhaps the time of the first keypoint is false : you can correct it in step 4"},  // 30
    {"Mauvaise valeur pour le numéro de la première trace",
     "Bad value for the number of the first trace"},  // 31
    {"Mauvaise valeur pour le numéro de la dernière trace",
     "Bad value for the number of the last trace"},  // 32
    {"Mauvaise valeur d'espacement entre traces",
     "Wrong value of spacing between traces"},  // 33
    {"Mauvaise valeur pour la durée de la trace",
     "Bad value for the duration of the trace"},  // 34
    {"Mauvaise valeur pour la durée d'extinction de la trace",
     "Bad value for the duration of extinction of the trace"},  // 35
    {"Vous voulez vraiment quitter Tramoline ?",
     "You really want to exit Tramoline ?"},  // 36
    {"Refusé : plusieurs objets au même niveau",
     "Refused: multiple objects at the same level"},  // 37
    {"Enregistrement impossible, le disque est plein : %1",
     "Cannot save, the disk is full: %1"},  // 38
    {"Enregistrement impossible, pas de permission d'écrire : %1",
     "Cannot save, no permission to write: %1"},  // 39
    {"Enregistrement impossible, le dossier n'existe pas : %1",
     "Cannot save, the folder does not exist: %1"},  // 40
    {"L'objet n'a pas la forme attendue pour les traces (GUID en deuxième ligne, PanSpeed, "
     "RotateSpeed et ZoomSpeed à la suite, un premier point-clé) : aucune trace n'est faite",
     "The object does not have the form expected for traces (GUID on the second line, PanSpeed, "
     "RotateSpeed and ZoomSpeed one after the other, a first keypoint): no trace is made"},  // 41
    {"Refusé : le temps du premier point-clé de l'objet n'est pas entre 0 et 300000 ms",
     "Refused: the time of the object's first keypoint is not between 0 and 300000 ms"},  // 42
    {"Valeur hors des limites admises : ", "Value out of the allowed range: "},  // 43
    {"Les réglages n'ont pu être enregistrés à aucun de ces endroits :",
     "The settings could not be saved in any of these places:"},  // 44
    {"Refusé : le texte copié dépasse 16 Mo ou un million de lignes, ce n'est pas un objet PTE",
     "Refused: the copied text is over 16 MB or a million lines, it is not a PTE object"},  // 45
};

// Every caption of the main window: target, item (-1 the caption), French, English.
const CaptionText kCaptions[] = {
    {"Fichier", -1, "Fichier",
     "File"},
    {"Commencer", -1, "Quitter",
     "Exit"},
    {"Langage", -1, "Langue",
     "Language"},
    {"French", -1, "Français",
     "French"},
    {"English", -1, "Anglais",
     "English"},
    {"Apropos", -1, "A propos",
     "About"},
    {"LbSpChargerObjetPte", -1, "Après avoir copié l'objet PTE dans le presse-papier, cliquez ici",
     "After copying the PTE object into the clipboard, click here"},
    {"LbSpCreation", -1, "Créer une nouvelle courbe",
     "Create a new curve"},
    {"RdgChoixEcran", -1, "  format d'écran  ",
     "  screen format  "},
    {"LblStopMarquage", -1, "Arrêter le marquage",
     "Stop Marking"},
    {"LblRefairePoints", -1, "Refaire la courbe",
     "Redo curve"},
    {"LblOKcourbe", -1, "OK, courbe terminée",
     "OK, curve over"},
    {"LblCadre", -1, "Mettre un cadre",
     "Put a framework"},
    {"LblEffacerCadre", -1, "Effacer le cadre",
     "Clear framework"},
    {"LblEtapeAvant", -1, "Etape précédente",
     "Previous step"},
    {"LblEtapeApres", -1, "Etape suivante",
     "Next step"},
    {"LblRefaireTout", -1, "Tout recommencer",
     "All over again"},
    {"LblAide", -1, "Aide",
     "Help"},
    {"LblVarDep", -1, "Début",
     "Start"},
    {"LblVarFin", -1, "Fin",
     "End"},
    {"LblVarAnnule", -1, "Annuler",
     "Cancel"},
    {"LblVarSave", -1, "Enregistrer",
     "Save"},
    {"LblParaAnnuleTout", -1, "Annuler tout",
     "Undo all"},
    {"LblParaFini", -1, "Terminé",
     "Completed"},
    {"LblEnregistrerCourbe", -1, "Enregistrer la courbe",
     "Save the curve"},
    {"LblTravauxEnCours", -1, "Travaux en cours...",
     "Busy..."},
    {"LbSpTransfertSeul", -1, "Mettre à nouveau l'objet dans le presse-papier",
     "Again put the object into the clipboard"},
    {"LbSpNvlObjet", -1, "Appliquer les mêmes paramètres à un autre objet déjà mis dans le presse-papier",
     "Apply the same settings to another object already in the clipboard"},
    {"GbxTemps", -1, "  Gérer le temps (en ms)  ",
     "  Manage time (ms)  "},
    {"ChBxSpeedUp", -1, "progression géométrique",
     "geometrical progression"},
    {"LblChoixTemps", -1, "D'autres options pour le réglage des temps : cliquer ici",
     "Other options for setting the time: click here"},
    {"LblVitConstante", -1, "Vitesse constante (tous les points, sauf le 1, sont concernés)",
     "Constant speed (all points except the 1, are concerned)"},
    {"LblTempsConstant", -1, "Temps constant entre les points (sauf le 1)",
     "Constant time between points (except 1)"},
    {"LblTempsPerso", -1, "Retour à la gestion personnelle du temps",
     "Back to personal time management"},
    {"LblAllerAAuRalenti", -1, "Mettre un ralenti au début et/ou à la fin",
     "Put a slow down at start and/or at the end"},
    {"LblChoixProportionnel", -1, "Augmenter ou diminuer la durée de l'animation",
     "Increase or Decrease the duration of the animation"},
    {"RdgChoixRalenti", -1, " Agir sur ",
     " Act on "},
    {"RdgChoixRalenti", 0, "rien",
     "nothing"},
    {"RdgChoixRalenti", 1, "le début",
     "start"},
    {"RdgChoixRalenti", 2, "la fin",
     "end"},
    {"RdgbxRalForce", 0, "léger",
     "light"},
    {"RdgbxRalForce", 1, "moyen",
     "medium"},
    {"RdgbxRalForce", 2, "fort",
     "high"},
    {"RdgModeAff", -1, "  Affichage de la courbe  ",
     "  Curve Display  "},
    {"RdgModeAff", 1, "ligne",
     "line"},
    {"RdgModeAff", 2, "ligne 2",
     "line 2"},
    {"RdgModeAff", 3, "gros points",
     "big points"},
    {"RdgFond", -1, "  le fond  ",
     "  background  "},
    {"RdgFond", 0, "quadrillage",
     "grid"},
    {"RdgFond", 1, "uni",
     "plain"},
    {"RdgFond", 3, "traitée",
     "processed"},
    {"RdgTangentes", -1, "  Tangentes  ",
     "  Tangents  "},
    {"RdgTangentes", 0, "toutes les tangentes",
     "all tangents"},
    {"RdgTangentes", 1, "aucune",
     "no one"},
    {"RdgTangentes", 2, "seulement celles utilisées",
     "only those used"},
    {"RdgActionsTangentes", -1, "  alignements des tangentes  ",
     "  alignments of tangents  "},
    {"RdgActionsTangentes", 0, "ne rien changer",
     "no change"},
    {"RdgActionsTangentes", 1, "aucun alignement",
     "no alignment"},
    {"RdgActionsTangentes", 2, "aligner toutes les tangentes",
     "align all tangents"},
    {"RdgActionsTangentes", 3, "rompre là où je clique",
     "break where I click"},
    {"RdgActionsTangentes", 4, "aligner là où je clique",
     "align where I click"},
    {"RdgCadreOuPoints", -1, "  Travailler sur :  ",
     "  Working on :  "},
    {"RdgCadreOuPoints", 0, "le cadre",
     "the frame"},
    {"RdgCadreOuPoints", 1, "les points",
     "the points"},
    {"ChBxFermerCourbe", -1, "Fermer la courbe",
     "Closed curve"},
    {"ChbxOpacite", -1, "Opacité",
     "Opacity"},
    {"ChBxEgal", -1, "égaux",
     "equal"},
    {"ChBxCentreEgal", -1, "Egaux",
     "Equal"},
    {"LblRetourPoints", -1, "Retour des points de contrôle\ndans la surface visible",
     "Return control points\nin visible area"},
    {"GbxInfoParaPoint", -1, " point actuel ",
     " current point "},
    {"LblSouris", -1, "souris",
     "mouse"},
    {"LblDeplaceCurseur", -1, "déplacez le curseur pour choisir le point",
     "move the cursor to select the point"},
    {"LbliTempsCePoint", -1, "ce point, temps absolu / relatif : ",
     "this point, absolute / relative time : "},
    {"LbliQpara", -1, "nombre d'enregistrements :",
     "number of records :"},
    {"LbliChoisirParties", -1, "Parties",
     "Parts"},
    {"LblExtras", -1, "Extras",
     "Extras"},
    {"ChBxTangenteAuPoint", -1, "voir la tangente",
     "see the tangent"},
    {"LblAnnulerEdition", -1, "Annuler (Ctrl Z)",
     "Undo (Ctrl Z)"},
    {"LblRetablirEdition", -1, "Rétablir (Ctrl Y)",
     "Redo (Ctrl Y)"},
    {"ChbxAlignementCreation", -1, "Tangentes alignées à la création",
     "Tangents aligned at creation"},
    {"LblChoisirPhoto", -1, "Choisir une photo",
     "Select a photo"},
    {"LblTraiter", -1, "Traitement de la photo",
     "Photo processing"},
    {"ChbxAffichePc", -1, "Voir points et tangentes",
     "See points and tangents"},
    {"LbtValidePC", -1, "Appliquer",
     "Apply"},
    {"LblTout", -1, "Tout",
     "All"},
    {"LblRien", -1, "Rien",
     "None"},
    {"LblPtsEnTout", -1, "points en tout : ",
     "points in all : "},
    {"LbliPointsDoubles", -1, "points en double : ",
     "double points : "},
    {"RdgModeAff", 0, "points",
     "points"},
    {"RdgFond", 2, "photo",
     "photo"},
    {"LblTemps1stKp", -1, "le premier point-clé (temps depuis le début de la vue)",
     "the first keypoint (time from the start of the slide)"},
    {"LbliAutresKP", -1, "temps depuis le point-clé précédent",
     "time from the previous keypoint"},
    {"LbliDebTemps", -1, "Début",
     "Start"},
    {"LbliFinTemps", -1, "Fin",
     "End"},
    {"LbliEnAbsolu", -1, "au départ de la vue :",
     "from the start of the slide :"},
    {"LbliVitGros", -1, "Réglage grossier",
     "Coarse setting"},
    {"LbliVitFin", -1, "Réglage fin",
     "Fine setting"},
    {"LbliEnregistrer", -1, "Et n'oubliez pas d'enregistrer",
     "And don't forget to save"},
    {"GbxParaSurQuoi", -1, "  changements sur  ",
     "  changes on  "},
    {"LbliListeDeb", -1, "début",
     "start"},
    {"LbliListeFin", -1, "fin",
     "end"},
    {"Lbl3DiDebut", -1, "début",
     "start"},
    {"Lbl3DiFin", -1, "fin",
     "end"},
    {"ChBxCentreX", -1, "Centre X",
     "Center X"},
    {"ChBxCentreY", -1, "Centre Y",
     "Center Y"},
    {"ChBxAngleRotation", -1, "Ajouter l'angle (tangente) à rotation",
     "Add the angle (tangent) to rotation"},
    {"LbliValeursEnreg", -1, "valeurs déjà enregistrées",
     "values already recorded"},
    {"LbliAngleRelatif", -1, "angle relatif à la tangente :",
     "angle relative to the tangent :"},
    {"LbliPosPoint", -1, "position du point :",
     "position of the point :"},
    {"LbliValide", -1, "Enregistrer valide la plage choisie",
     "Save validates the chosen range"},
};

// Decodes a table string before it is compared. An accented letter such as é takes two bytes in
// UTF-8 but is one character in a QString.
QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// The caption target of the main window itself (not of another window), or null.
QObject* mainWindowTarget(TForm1* form, const QString& name)
{
    // findChild looks only at descendants and would miss the form itself, so the form's own name
    // is tested first.
    if (form->objectName() == name) return form;
    QObject* t = form->findChild<QObject*>(name);
    // A dialog owned by the form is also found by findChild, but its window() is the dialog and
    // not the form, so it is turned away here along with the controls inside it. A QMenu is a
    // window of its own as well, and without its exemption the menus of the main window would be
    // rejected. An action is not a widget: the cast gives null and the action is returned as
    // found.
    if (auto* w = qobject_cast<QWidget*>(t); w && !qobject_cast<QMenu*>(w) && w->window() != form)
        return nullptr;
    return t;
}

// What the control shows for the caption or the item.
QString shown(QObject* t, int item)
{
    // A RadioGroup is tried first because it is the one type for which item matters. With item -1
    // it gives the title, with 2 the text of its third choice.
    if (auto* rg = qobject_cast<RadioGroup*>(t)) return item < 0 ? rg->title() : rg->itemText(item);
    if (auto* l = qobject_cast<QLabel*>(t)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(t)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(t)) return g->title();
    if (auto* m = qobject_cast<QMenu*>(t)) return m->title();
    if (auto* a = qobject_cast<QAction*>(t)) return a->text();
    // This has to stay the last cast. Labels, buttons, group boxes and menus are widgets too, and
    // would give their window title instead of their text if they reached it earlier. In practice
    // it serves the form itself.
    if (auto* w = qobject_cast<QWidget*>(t)) return w->windowTitle();
    // A null target ends here as well, since each cast of null gives null. Callers that must tell
    // a missing control from an empty text check the pointer first.
    return {};
}

// True when the text of the label, measured with its own font, lies wholly inside the area the
// label draws it in. Both the width and the height count, so a wrapped text with one line too many
// fails just as an overlong single line does.
bool TextFits(const QLabel* l)
{
    // The frame is already left out of contentsRect; the label's margin is then taken off on each
    // side. With a contents area of 100 x 20 and a margin of 2, the text has 96 x 16 left.
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(),
                                                  -l->margin());
    // The measure must use the same layout as the label. Without the wrap flag a long text in a
    // wrapping label would be measured as one line and reported as too wide. The alignment matters
    // because the rectangle is placed by it: a centred text that is too wide sticks out on both
    // sides of the room.
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return room.contains(QFontMetrics(l->font()).boundingRect(room, flags, l->text()));
}

// Settings that make the program start in English, so that the change to French is a real change
// and not a second choice of the current language.
const QByteArray kEnglish("[parametres]\r\nLangue=1\r\n");

// Shared by the tests that run once in each direction. The settings column decides the language
// the fixture starts in, the language column the one it is switched to, and the two differ in both
// rows.
void addDirections()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("language");
    QTest::newRow("French to English") << QByteArray() << 1;
    QTest::newRow("English to French") << kEnglish << 0;
}

// Changes the language by the action a user would trigger, so that whatever the program attaches
// to it runs too. Setting f.state.Language directly would leave the controls out of the test. The
// value 1 picks English, any other value French; the compare then confirms that the state has
// followed.
void switchTo(AppFixture& f, int language)
{
    (language == 1 ? f.form->English : f.form->French)->trigger();
    QCOMPARE(f.state.Language, language);
}

}  // namespace

// Each test that needs the window makes its own AppFixture, so the language and the step reached
// in one test are not carried into the next through the form.
class TestTexts : public QObject {
    Q_OBJECT
private slots:
    void messagesReadAsWritten()
    {
        // Comes before the loop because the loop indexes the table by message number: were
        // MessageCount larger than the table, n - 1 would run past its end. It also makes a
        // message added to the program fail here until its pair is written above.
        QCOMPARE(int(std::size(kMessages)), MessageCount);
        for (int n = 1; n <= MessageCount; ++n) {
            // Messages are numbered from 1 and the table from 0, so message 45 is compared with
            // kMessages[44].
            QCOMPARE(Message(n, 0), utf8(kMessages[n - 1].french));
            QCOMPARE(Message(n, 1), utf8(kMessages[n - 1].english));
        }
    }

    void mainWindowShowsEveryText_data() { addDirections(); }

    // After a switch each way, every caption and every message the main window shows reads as
    // written here.
    void mainWindowShowsEveryText()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, language);
        AppFixture f(QSize(1280, 870), settings);
        f.acquire(ExampleObject());
        switchTo(f, language);
        // The step-5 controls, made when first needed: once made after the switch, once
        // switched away and back.
        f.form->parameters->ensureBuilt();
        // The first pass reads the window as it stands after a single switch, the second after two
        // more. With language 1 the second pass goes to 0 and back to 1, so the same column of the
        // table is expected both times. A control that is translated when it is made but not on a
        // later change shows up in one pass or the other.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                switchTo(f, 1 - language);
                switchTo(f, language);
            }
            for (const CaptionText& c : kCaptions) {
                QObject* t = mainWindowTarget(f.form.get(), c.target);
                // A name not found in the main window stops the test here and is printed.
                // Otherwise shown() would return an empty text for it, and the failure would look
                // like a wrong caption.
                QVERIFY2(t, c.target);
                QCOMPARE(shown(t, c.item), utf8(language == 1 ? c.english : c.french));
            }
        }
        // Takes the expected text from the table and not from Message(), so that the window is not
        // compared with the same function that may have filled it.
        auto message = [&](int n) {
            return utf8(language == 1 ? kMessages[n - 1].english : kMessages[n - 1].french);
        };
        // Must be read before the loop below, which replaces the text of the information line. At
        // this point the line still holds message 1, and has followed the language switches made
        // so far without being set again.
        QCOMPARE(f.form->LbInfos->text(), message(1));
        QCOMPARE(f.form->LbSpChargerCourbe->text(), message(9));
        QCOMPARE(f.form->windowTitle(), message(10));
        // The information line has to keep the message it is showing across a language change. If
        // a switch put the line back to message 1, the compare would fail from n = 2 on; if the
        // way back left it untranslated, it would fail at once.
        for (int n = 1; n <= 8; ++n) {
            f.form->setInfoMessage(n);
            switchTo(f, 1 - language);
            switchTo(f, language);
            QCOMPARE(f.form->LbInfos->text(), message(n));
        }
        // Every caption of the main window is in the table above.
        for (const CaptionEntry& e : AllCaptions()) {
            // The program's list also names targets outside the main window. These come back as
            // null and are not required in the table.
            if (!mainWindowTarget(f.form.get(), e.target)) continue;
            bool listed = false;
            for (const CaptionText& c : kCaptions)
                listed = listed || (e.target == QLatin1String(c.target) && e.item == c.item);
            // Target and item must both match. The title row of RdgFond does not stand for its
            // choices: if the row for item 2 were removed, this would fail and print "RdgFond 2".
            QVERIFY2(listed, qPrintable(e.target + " " + QString::number(e.item)));
        }
    }

    void captionsFitTheirControls_data() { addDirections(); }

    // At the smallest window, every caption shows whole in its control.
    void captionsFitTheirControls()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, language);
        AppFixture f(QSize(1280, 870), settings);
        switchTo(f, language);
        for (const CaptionEntry& e : AllCaptions()) {
            // Null for a caption that belongs to another window. The casts below then give null
            // too, and neither check is made for that entry.
            QObject* t = mainWindowTarget(f.form.get(), e.target);
            const QString what = e.target + " " + QString::number(e.item);
            if (auto* l = qobject_cast<QLabel*>(t)) {
                // A label fits its text when it shows: show it, as its step does.
                for (QWidget* w = l; w && !w->isWindow(); w = w->parentWidget())
                    if (w->isHidden()) w->show();
                // A widget is visible only when its whole chain of parents is. The loop above
                // shows the hidden ones up to the window but leaves the window itself alone, so
                // this also relies on the fixture having shown the form. It guards the measure
                // below, which would mean little for a label that has not been shown.
                QVERIFY(l->isVisible());
                QVERIFY2(TextFits(l), qPrintable(what + ": \"" + l->text() + "\""));
            }
            // Check boxes and the choices of radio groups share the width check further down. For
            // other targets, labels included, b stays null and that check is skipped.
            QAbstractButton* b = qobject_cast<QCheckBox*>(t);
            // The title of a group (item -1) has no button and is not measured.
            if (auto* rg = qobject_cast<RadioGroup*>(t); rg && e.item >= 0) {
                rg->layout()->activate();  // hidden groups are laid out too
                b = rg->button(e.item);
            }
            // The size hint covers the indicator as well as the text, so it is compared with the
            // full width of the button. The failure text gives the actual width first and the
            // needed one second: "RdgFond 1: 80 < 95" would mean 15 pixels are lacking.
            if (b)
                QVERIFY2(b->sizeHint().width() <= b->width(),
                         qPrintable(what + QString(": %1 < %2").arg(b->width()).arg(
                                               b->sizeHint().width())));
        }
        // The information line at the narrowest work area (4/3).
        f.acquire(ExampleObject());
        // The format is chosen before the click on LbSpCreation, in the order message 1 asks of
        // the user. The curve is then started in that format, and the information line is measured
        // with the room it has there.
        f.form->RdgChoixEcran->setItemIndex(3);
        f.click("LbSpCreation");
        for (int n = 1; n <= 8; ++n) {
            // The same eight messages as in the language test. They differ much in length, so each
            // is put in the label and measured in turn.
            f.form->setInfoMessage(n);
            QVERIFY2(TextFits(f.form->LbInfos), qPrintable(f.form->LbInfos->text()));
        }
    }

    // Qt's own dialogs take their texts from Qt's translations and not from the program's tables,
    // so they are checked apart. The test goes from French to English and back, which shows that
    // the French translation is both dropped and put back by a switch.
    void qtDialogsSpeakTheLanguage()
    {
        AppFixture f;
        // Builds a new box on each call, so its buttons are made under the language in force at
        // that moment. The box is never shown, only its button texts are read.
        auto yesNoCancel = [] {
            QMessageBox box(QMessageBox::Question, QString(), QString(),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            return QStringList{box.button(QMessageBox::Yes)->text(),
                               box.button(QMessageBox::No)->text(),
                               box.button(QMessageBox::Cancel)->text()};
        };
        // The & marks the shortcut letter and is part of the text that button() gives back, so it
        // belongs in the expected strings.
        const QStringList english{"&Yes", "&No", "Cancel"};
        const QStringList french{"&Oui", "&Non", "Annuler"};
        QCOMPARE(yesNoCancel(), french);
        switchTo(f, 1);
        QCOMPARE(yesNoCancel(), english);
        // translate() returns the source text when no translation is found, so in English the
        // string must come back unchanged.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
        switchTo(f, 0);
        QCOMPARE(yesNoCancel(), french);
        // Asks only that the text differs from its source, which is enough to show that a
        // translation of the file dialog is in force without fixing its wording here.
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != "Look in:");
    }
};

// The class is declared in a source file and not in a header, so the moc output has to be included
// after it; without that the Q_OBJECT class would not link.
QTEST_MAIN(TestTexts)
#include "test_texts.moc"
