<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Vellify in corso...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>Dimensione
marcatore</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolleranza</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Apri...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Apri un file esistente</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>Salva maschera</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>Salva la maschera su file</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>Carica maschera</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>Carica la maschera da file</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>Salva l&apos;immagine</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Salva con nome...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>Salva l&apos;immagine con un nuovo nome</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>Chiudi questa immagine</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Esci dall&apos;applicazione</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copia negli appunti</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>Copia l&apos;immagine negli appunti</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>Incolla dagli appunti</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>Carica l&apos;immagine dagli appunti</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Cancella elenco</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Annulla l&apos;ultima azione</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Ripeti l&apos;ultima azione annullata</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>Modifica le impostazioni generali del programma</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Cancella selezione</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>Avvia il restauro</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>Dimensioni reali</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>Adatta alla finestra</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Mostra le informazioni sull&apos;applicazione</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>Mostra la guida dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Benvenuto</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>Mostra la schermata di benvenuto dell&apos;applicazione </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomma</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>Cancella le marcature</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maschera</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>Area donatrice</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Marcatore</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>Dipingi sopra l&apos;oggetto indesiderato</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>Linee guida</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Posiziona le linee che guidano l&apos;elaborazione di Vellify</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>Cancella linee</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>Rimuovi tutte le linee guida</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>Bacchetta magica</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>Consente di selezionare un&apos;area dell&apos;immagine in base al suo colore.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Lazo</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>Crea una selezione a mano libera</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>Lazo poligonale</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>Crea una selezione poligonale.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>Mostra barra della guida</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Visualizza originale</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>File recenti</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>L&apos;immagine è stata modificata.
Salvare le modifiche?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Apri immagine</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>Impossibile leggere l&apos;immagine dagli appunti.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>Apri un&apos;immagine.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>L&apos;area donatrice (verde) consente di stabilire quali pixel vengono usati per riempire la selezione. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>Leggi il tutorial</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>Cancella la selezione indesiderata.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>Seleziona l&apos;oggetto indesiderato semplicemente dipingendoci sopra.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>Lo strumento Lazo è facile da usare e da capire.&lt;br&gt;Basta tracciare a mano libera una selezione attorno all&apos;oggetto o all&apos;area che vuoi selezionare, proprio come contorneresti qualcosa con una matita su un foglio di carta.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>Lo strumento Lazo poligonale consente di creare una selezione poligonale.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>Lo strumento Bacchetta magica seleziona automaticamente un&apos;area in base ai valori di colore e all&apos;impostazione della tolleranza.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>La tolleranza determina la gamma di colori che verranno selezionati quando fai clic sul punto iniziale.&lt;br&gt;Più alta è la tolleranza, più ampia sarà la selezione risultante.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>Lo strumento Linee guida è pensato per le immagini complesse in cui l&apos;oggetto da rimuovere si trova su due tipi di sfondo diversi. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>Memoria insufficiente per riempire questa selezione.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>La nuova lingua verrà usata al prossimo avvio di Vellify.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>Completamento del riempimento annullato...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>Impossibile leggere il file %1.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>Il file %1 è danneggiato: i suoi dati finiscono prima dell&apos;ultima riga. Manca il %2 % della foto, mostrato in grigio.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>Il file %1 è danneggiato: i suoi dati finiscono prima dell&apos;ultima scansione. La foto potrebbe apparire incompleta o sfocata.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>File caricato</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>Impossibile scrivere il file %1.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>File caricato; viene modificato e salvato a 8 bit per canale</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>File salvato a 8 bit per canale</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>File salvato</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>Impossibile scrivere o leggere i dati di annullamento.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>Apri maschera</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>Le dimensioni della maschera non corrispondono a quelle dell&apos;immagine.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>Non sono rimasti pixel da cui riempire. Riduci la selezione o contrassegna un&apos;area donatrice.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>Espandi selezione...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>Espande la selezione di un numero di pixel</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>Riduci selezione...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>Riduce la selezione di un numero di pixel</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>Espandi selezione</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>Espandi la selezione di (pixel):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>Riduci selezione</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>Riduci la selezione di (pixel):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>Memoria insufficiente per modificare questa selezione.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>Prova un altro riempimento</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>Riempie di nuovo la stessa selezione, in modo diverso</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>Riempimento (variante %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>Pennello correttivo</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>Dipingi su una macchia per rimuoverla</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>Dipingi sopra un granello di polvere, un&apos;imperfezione o un filo: la zona viene riempita appena rilasci il pulsante.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>Correzione</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>Correzione (variante %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>Memoria insufficiente.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>Esiste già una cartella con questo nome.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>La cartella %1 non esiste.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Il disco è di sola lettura.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permesso negato.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Il disco è pieno.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>Il nome del file non ha un&apos;estensione che indichi un formato di immagine.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>Impossibile scrivere file con estensione .%1.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>Impossibile salvare la foto come %1.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>Il percorso è più lungo di quanto consenta il sistema.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>Un nome nel percorso è più lungo di quanto consenta il sistema.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 è un file, non una cartella.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>Mantieni esattamente le aree non modificate</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>Lingua dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>Regola automaticamente la dimensione del marcatore</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>Mantieni esattamente le aree non modificate delle foto JPEG</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>Metodo di riempimento</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>Dettagliato (mantiene la texture)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>Classico (l&apos;originale, il più veloce)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>Mostra all&apos;avvio</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Iscriviti</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>Iscriviti alla nostra newsletter per restare aggiornato su novità, sconti e omaggi.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>La tua email:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Benvenuto</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>Nessun indirizzo email inserito</translation>
    </message>
</context>
</TS>
