<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb_NO">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Vellify kjører...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>Markør-
størrelse</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Toleranse</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Åpne...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Åpne en eksisterende fil</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>Lagre maske</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>Lagre masken på disk</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>Last inn maske</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>Last inn masken fra disk</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lagre</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>Lagre bildet</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Lagre som...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>Lagre bildet med et nytt navn</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>Lukk dette bildet</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Avslutt</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Avslutt programmet</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Kopier til utklippstavlen</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>Kopier bildet til utklippstavlen</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>Lim inn fra utklippstavlen</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>Last inn bildet fra utklippstavlen</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Tøm listen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Angre</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Angre den siste handlingen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Gjør om</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Gjør om den sist angrede handlingen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Innstillinger</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>Endrer de generelle programinnstillingene</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Fjern utvalg</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>Start restaureringen</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Fjern</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom inn</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>Normal størrelse</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom ut</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>Tilpass til vinduet</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Vis informasjon om programmet</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hjelp</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>Vis hjelpen for programmet</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Velkommen</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>Vis velkomstvinduet for programmet </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Viskelær</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>Visk ut markeringer</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>Donor</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Markør</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>Mal over det uønskede objektet</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>Hjelpelinjer</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Plasser hjelpelinjer som styrer Vellify-prosessen</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>Fjern linjer</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>Fjern alle hjelpelinjer</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>Tryllestav</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>Lar deg velge ut et område i bildet basert på fargen.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Lasso</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>Lager et frihåndsutvalg</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>Polygonlasso</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>Lager et polygonutvalg.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>Vis hjelpefeltet</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Vis originalen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fil</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Nylige filer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Rediger</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vis</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Klar</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>Bildet er endret.
Vil du lagre endringene?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nei</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Åpne bilde</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>Kan ikke lese bilde fra utklippstavlen.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>Åpne et bilde.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>Med donorområdet (grønt) bestemmer du hvilke piksler som brukes til å fylle utvalget. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>Les veiledningen</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>Visk ut den delen av utvalget du ikke vil ha.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>Velg ut det uønskede objektet ved ganske enkelt å male over det.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>Lasso-verktøyet er enkelt å bruke og forstå.&lt;br&gt;Du drar ganske enkelt et frihåndsutvalg rundt objektet eller området du vil velge ut, omtrent som når du tegner omrisset av noe på et papirark med en blyant.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>Med polygonlasso-verktøyet kan du lage et polygonutvalg.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>Tryllestav-verktøyet velger automatisk ut et område basert på fargeverdiene og toleranseinnstillingen.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>Toleransen avgjør hvor stort fargespenn som blir valgt ut når du klikker på startpunktet.&lt;br&gt;Jo høyere toleranse, desto større blir utvalget.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>Hjelpelinje-verktøyet er beregnet på kompliserte bilder der objektet du vil fjerne, har to ulike typer bakgrunn. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>Ikke nok minne til å fylle dette utvalget.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>Det nye språket blir brukt neste gang du starter Vellify.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>Avslutter den avbrutte fyllingen...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>Kan ikke lese filen %1.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>Filen %1 er skadet: dataene slutter før siste rad. %2 % av bildet mangler og vises i grått.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>Filen %1 er skadet: dataene slutter før siste skanning. Bildet kan vises ufullstendig eller uskarpt.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Filen er lastet inn</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>Kan ikke skrive filen %1.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>Filen er lastet inn; den redigeres og lagres med 8 biter per kanal</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>Filen er lagret med 8 biter per kanal</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Filen er lagret</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>Angredata kunne ikke skrives eller leses.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Lagre som</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>Åpne maske</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>Maskestørrelsen er ikke lik bildestørrelsen.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>Det er ingen piksler igjen å fylle fra. Gjør utvalget mindre eller merk et donorområde.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>Utvid utvalg...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>Utvider utvalget med et antall piksler</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>Krymp utvalg...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>Krymper utvalget med et antall piksler</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>Utvid utvalg</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>Utvid utvalget med (piksler):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>Krymp utvalg</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>Krymp utvalget med (piksler):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>Ikke nok minne til å endre dette utvalget.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>Prøv en annen fylling</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>Fyller det samme utvalget på nytt, på en annen måte</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>Fylling (variant %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>Reparasjonspensel</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>Mal over en flekk for å fjerne den</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>Mal over et støvkorn, en skavank eller en ledning: området fylles så snart du slipper knappen.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>Reparasjon</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>Reparasjon (variant %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>Ikke nok minne.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>Det finnes allerede en mappe med det navnet.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Mappen %1 finnes ikke.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Disken er skrivebeskyttet.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Tilgang nektet.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Disken er full.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>Filnavnet har ingen filtype som angir et bildeformat.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>Filer som slutter på .%1, kan ikke skrives.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>Bildet kan ikke lagres som %1.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>Banen er lengre enn systemet tillater.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>Et navn i banen er lengre enn systemet tillater.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 er en fil, ikke en mappe.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>Behold uendrede områder nøyaktig</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Kvalitet</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>Programspråk</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>Juster markørstørrelsen automatisk</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>Behold uendrede områder i JPEG-bilder nøyaktig</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>Fyllmetode</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>Detaljert (bevarer teksturen)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>Klassisk (den opprinnelige, raskest)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Innstillinger</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>Vis dette ved oppstart</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Abonner</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>Meld deg på nyhetsbrevet vårt for å holde deg oppdatert om nyheter, rabatter og gratisgoder.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>Din e-postadresse:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Velkommen</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>Ingen e-postadresse er oppgitt</translation>
    </message>
</context>
</TS>
