<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Vellify en cours...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>Taille du
marqueur</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolérance</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Ouvrir un fichier existant</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>Enregistrer le masque</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>Enregistrer le masque dans un fichier</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>Charger un masque</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>Charger le masque depuis un fichier</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>Enregistrer l&apos;image</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>Enregistrer l&apos;image sous un nouveau nom</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>Fermer cette image</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Quitter l&apos;application</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>Copier l&apos;image dans le presse-papiers</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>Coller depuis le presse-papiers</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>Charger l&apos;image depuis le presse-papiers</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Effacer la liste</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Annuler la dernière action</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Rétablir l&apos;action annulée</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>Modifie les paramètres généraux du programme</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Effacer la sélection</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>Lancer la restauration</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Afficher les informations sur l&apos;application</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>Afficher l&apos;aide de l&apos;application</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>Afficher l&apos;écran d&apos;accueil de l&apos;application </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>Gommer les marquages</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Masque</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Marqueur</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>Peindre sur l&apos;objet indésirable</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>Lignes de guidage</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Placer des lignes pour guider le traitement Vellify</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>Effacer les lignes</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>Supprimer toutes les lignes de guidage</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>Baguette magique</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>Permet de sélectionner une zone de l&apos;image en fonction de sa couleur.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Lasso</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>Crée une sélection à main levée</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>Lasso polygonal</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>Crée une sélection polygonale.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>Afficher la barre d&apos;aide</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Voir l&apos;original</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Fichiers récents</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>L&apos;image a été modifiée.
Voulez-vous enregistrer les modifications&#xa0;?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Ouvrir une image</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>Impossible de lire l&apos;image depuis le presse-papiers.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>Ouvrez une image.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>La zone source (verte) vous permet de choisir les pixels utilisés pour remplir la sélection. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>Lire le tutoriel</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>Gommez la sélection indésirable.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>Sélectionnez l&apos;objet indésirable en peignant simplement dessus.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>L&apos;outil Lasso est simple à utiliser et à comprendre.&lt;br&gt;Il vous suffit de tracer une sélection à main levée autour de l&apos;objet ou de la zone à sélectionner, comme si vous entouriez quelque chose au crayon sur une feuille de papier.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>L&apos;outil Lasso polygonal permet de créer une sélection polygonale.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>L&apos;outil Baguette magique sélectionne automatiquement une zone en fonction des valeurs de couleur et du réglage de tolérance.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>La tolérance détermine la plage de couleurs sélectionnées lorsque vous cliquez sur le point de départ.&lt;br&gt;Plus la tolérance est élevée, plus la sélection obtenue est grande.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>L&apos;outil Lignes de guidage est destiné aux images complexes dans lesquelles l&apos;objet à supprimer se trouve sur deux types d&apos;arrière-plan différents. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>Mémoire insuffisante pour remplir cette sélection.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>La nouvelle langue sera utilisée au prochain démarrage de Vellify.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>Finalisation du remplissage annulé...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>Impossible de lire le fichier %1.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>Le fichier %1 est endommagé : ses données s&apos;arrêtent avant la dernière ligne. %2 % de la photo manquent et sont affichés en gris.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>Le fichier %1 est endommagé : ses données s&apos;arrêtent avant le dernier balayage. La photo peut apparaître incomplète ou floue.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Fichier chargé</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>Impossible d&apos;écrire le fichier %1.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>Fichier chargé ; il est modifié et enregistré avec 8 bits par canal</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>Fichier enregistré avec 8 bits par canal</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Fichier enregistré</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>Impossible d&apos;écrire ou de lire les données d&apos;annulation.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>Ouvrir un masque</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>La taille du masque ne correspond pas à celle de l&apos;image.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>Il ne reste aucun pixel à partir duquel remplir. Réduisez la sélection ou marquez une zone source.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>Agrandir la sélection...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>Agrandit la sélection d&apos;un nombre de pixels</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>Réduire la sélection...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>Réduit la sélection d&apos;un nombre de pixels</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>Agrandir la sélection</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>Agrandir la sélection de (pixels) :</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>Réduire la sélection</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>Réduire la sélection de (pixels) :</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>Mémoire insuffisante pour modifier cette sélection.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>Essayer un autre remplissage</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>Remplit à nouveau la même sélection, autrement</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>Remplissage (variante %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>Pinceau correcteur</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>Peindre sur une tache pour la supprimer</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>Peignez sur une poussière, un défaut ou un fil : la zone est remplie dès que vous relâchez le bouton.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>Correction (variante %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>Mémoire insuffisante.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>Un dossier portant ce nom existe déjà.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Le disque est en lecture seule.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Autorisation refusée.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>Le nom du fichier n&apos;a pas d&apos;extension indiquant un format d&apos;image.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>Les fichiers portant l&apos;extension .%1 ne peuvent pas être écrits.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>La photo ne peut pas être enregistrée au format %1.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>Le chemin est plus long que ce que le système permet.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>Un nom du chemin est plus long que ce que le système permet.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 est un fichier, pas un dossier.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>Conserver à l&apos;identique les zones non modifiées</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>Langue de l&apos;application</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>Ajuster automatiquement la taille du marqueur</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>Conserver à l&apos;identique les zones non modifiées des photos JPEG</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>Méthode de remplissage</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>Détaillée (conserve la texture)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>Classique (l&apos;originale, la plus rapide)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>Afficher au démarrage</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>S&apos;abonner</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>Abonnez-vous à notre newsletter pour être informé de nos nouveautés, réductions et offres gratuites.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>Votre adresse e-mail&#xa0;:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>Aucune adresse e-mail saisie</translation>
    </message>
</context>
</TS>
