<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
