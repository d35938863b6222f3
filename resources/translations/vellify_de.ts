<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Vellify läuft...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>Marker-
größe</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Vorhandene Datei öffnen</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>Maske speichern</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>Maske in einer Datei speichern</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>Maske laden</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>Maske aus einer Datei laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>Bild unter neuem Namen speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>Dieses Bild schließen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Anwendung beenden</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>Bild in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>Aus Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>Bild aus der Zwischenablage laden</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Zuletzt rückgängig gemachte Aktion wiederherstellen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>Ändert die allgemeinen Programmeinstellungen</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>Restaurierung starten</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>In Fenster einpassen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Informationen über die Anwendung anzeigen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>Hilfe zur Anwendung anzeigen</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>Willkommensbildschirm der Anwendung anzeigen </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radiergummi</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>Markierungen wegradieren</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>Spender</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>Unerwünschtes Objekt übermalen</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>Führungslinien</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Linien setzen, die den Vellify-Vorgang lenken</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>Linien löschen</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>Alle Führungslinien entfernen</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>Zauberstab</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>Ermöglicht die Auswahl eines Bildbereichs anhand seiner Farbe.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Lasso</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>Erstellt eine Freihandauswahl</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>Polygon-Lasso</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>Erstellt eine polygonale Auswahl.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>Hilfeleiste anzeigen</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Original anzeigen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>Das Bild wurde geändert.
Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>Das Bild kann nicht aus der Zwischenablage gelesen werden.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>Öffnen Sie ein Bild.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>Mit dem Spenderbereich (grün) legen Sie fest, welche Pixel zum Füllen der Auswahl verwendet werden. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>Anleitung lesen</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>Radieren Sie die unerwünschte Auswahl weg.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>Wählen Sie das unerwünschte Objekt aus, indem Sie es einfach übermalen.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>Das Lasso-Werkzeug ist einfach zu verstehen und zu bedienen.&lt;br&gt;Ziehen Sie einfach eine Freihandauswahl um das Objekt oder den Bereich, den Sie auswählen möchten – so, wie Sie etwas auf einem Blatt Papier mit einem Bleistift umranden würden.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>Mit dem Polygon-Lasso erstellen Sie eine polygonale Auswahl.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>Der Zauberstab wählt automatisch einen Bereich anhand der Farbwerte und der eingestellten Toleranz aus.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>Die Toleranz bestimmt, welcher Farbbereich ausgewählt wird, wenn Sie auf den Ausgangspunkt klicken.&lt;br&gt;Je höher die Toleranz, desto größer die entstehende Auswahl.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>Das Führungslinien-Werkzeug ist für komplizierte Bilder gedacht, in denen das zu entfernende Objekt vor zwei unterschiedlichen Hintergründen liegt. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>Nicht genügend Arbeitsspeicher, um diese Auswahl zu füllen.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>Die neue Sprache wird beim nächsten Start von Vellify verwendet.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>Abgebrochene Füllung wird abgeschlossen...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>Die Datei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>Die Datei %1 ist beschädigt: Ihre Daten enden vor der letzten Zeile. %2 % des Fotos fehlen und werden grau dargestellt.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>Die Datei %1 ist beschädigt: Ihre Daten enden vor dem letzten Scan. Das Foto wird möglicherweise unvollständig oder unscharf dargestellt.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Datei geladen</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>Datei geladen; sie wird mit 8 Bit pro Kanal bearbeitet und gespeichert</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>Datei mit 8 Bit pro Kanal gespeichert</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Datei gespeichert</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>Die Daten zum Rückgängigmachen konnten nicht geschrieben oder gelesen werden.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>Maske öffnen</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>Die Maskengröße entspricht nicht der Bildgröße.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>Es sind keine Pixel mehr übrig, aus denen gefüllt werden kann. Verkleinern Sie die Auswahl oder markieren Sie einen Spenderbereich.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>Auswahl vergrößern...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>Vergrößert die Auswahl um eine Anzahl Pixel</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>Auswahl verkleinern...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>Verkleinert die Auswahl um eine Anzahl Pixel</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>Auswahl vergrößern</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>Auswahl vergrößern um (Pixel):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>Auswahl verkleinern</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>Auswahl verkleinern um (Pixel):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>Nicht genügend Arbeitsspeicher, um diese Auswahl zu ändern.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>Andere Füllung versuchen</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>Füllt dieselbe Auswahl noch einmal, auf andere Weise</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>Füllung (Variante %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>Reparaturpinsel</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>Über einen Fleck malen, um ihn zu entfernen</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>Malen Sie über einen Staubfleck, einen Makel oder ein Kabel: Die Stelle wird gefüllt, sobald Sie loslassen.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>Reparieren (Variante %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>Es gibt bereits einen Ordner mit diesem Namen.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Der Datenträger ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>Der Dateiname hat keine Endung, die ein Bildformat angibt.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>Dateien mit der Endung .%1 können nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>Das Foto kann nicht als %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>Der Pfad ist länger, als das System erlaubt.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>Ein Name im Pfad ist länger, als das System erlaubt.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 ist eine Datei, kein Ordner.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>Unveränderte Bereiche exakt beibehalten</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>Sprache der Anwendung</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>Markergröße automatisch anpassen</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>Unveränderte Bereiche von JPEG-Fotos exakt beibehalten</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>Füllmethode</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>Detailliert (erhält die Textur)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>Klassisch (das Original, am schnellsten)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>Beim Start anzeigen</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Abonnieren</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>Abonnieren Sie unseren Newsletter und bleiben Sie über Neuigkeiten, Rabatte und Gratisangebote auf dem Laufenden.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>Ihre E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>Keine E-Mail-Adresse eingegeben</translation>
    </message>
</context>
</TS>
