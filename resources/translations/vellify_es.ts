<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Vellify en curso...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>Tamaño del
marcador</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolerancia</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Abrir...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Abrir un archivo existente</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>Guardar máscara</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>Guardar la máscara en un archivo</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>Cargar máscara</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>Cargar la máscara desde un archivo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>Guardar la imagen</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>Guardar la imagen con otro nombre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>Cerrar esta imagen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Salir de la aplicación</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>Copiar la imagen al portapapeles</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>Pegar desde el portapapeles</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>Cargar la imagen desde el portapapeles</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Borrar lista</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Deshacer la última acción</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Rehacer la última acción deshecha</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>Cambia la configuración general del programa</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Borrar selección</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>Iniciar la restauración</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>Tamaño real</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Mostrar la información de la aplicación</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>Mostrar la ayuda de la aplicación</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenida</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>Mostrar la pantalla de bienvenida de la aplicación </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>Borrar marcas</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>Donante</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>Pintar sobre el objeto no deseado</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>Líneas guía</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Colocar líneas para guiar el proceso de Vellify</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>Borrar líneas</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>Eliminar todas las líneas guía</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>Varita mágica</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>Permite seleccionar una zona de la imagen según su color.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Lazo</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>Crea una selección a mano alzada</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>Lazo poligonal</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>Crea una selección poligonal.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>Mostrar barra de ayuda</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Ver original</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Archivos recientes</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>La imagen se ha modificado.
¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Abrir imagen</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>No se puede leer la imagen del portapapeles.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>Abra una imagen.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>La zona donante (verde) le permite controlar qué píxeles se usan para rellenar la selección. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>Leer el tutorial</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>Borre la selección no deseada.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>Seleccione el objeto no deseado simplemente pintando sobre él.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>La herramienta Lazo es fácil de usar y de entender.&lt;br&gt;Basta con trazar a mano alzada una selección alrededor del objeto o la zona que desea seleccionar, igual que rodearía algo con un lápiz sobre una hoja de papel.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>La herramienta Lazo poligonal permite crear una selección poligonal.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>La herramienta Varita mágica selecciona automáticamente una zona según los valores de color y el ajuste de tolerancia.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>La tolerancia determina la gama de colores que se seleccionará al hacer clic en el punto inicial.&lt;br&gt;Cuanto mayor sea la tolerancia, más grande será la selección resultante.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>La herramienta Líneas guía está pensada para imágenes complicadas en las que el objeto que desea eliminar tiene dos tipos de fondo distintos. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>No hay memoria suficiente para rellenar esta selección.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>El nuevo idioma se usará la próxima vez que inicie Vellify.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>Finalizando el relleno cancelado...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>No se puede leer el archivo %1.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>El archivo %1 está dañado: sus datos terminan antes de la última fila. Falta el %2 % de la foto, que se muestra en gris.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>El archivo %1 está dañado: sus datos terminan antes del último barrido. La foto puede mostrarse incompleta o borrosa.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Archivo cargado</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>No se puede escribir el archivo %1.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>Archivo cargado; se edita y se guarda con 8 bits por canal</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>Archivo guardado con 8 bits por canal</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Archivo guardado</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>No se pudieron escribir ni leer los datos para deshacer.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>Abrir máscara</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>El tamaño de la máscara no coincide con el de la imagen.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>No quedan píxeles de los que rellenar. Reduzca la selección o marque una zona donante.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>Ampliar selección...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>Amplía la selección un número de píxeles</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>Reducir selección...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>Reduce la selección un número de píxeles</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>Ampliar selección</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>Ampliar la selección en (píxeles):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>Reducir selección</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>Reducir la selección en (píxeles):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>No hay memoria suficiente para cambiar esta selección.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>Probar otro relleno</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>Rellena la misma selección otra vez, de otra manera</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>Relleno (variante %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>Pincel corrector</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>Pinte sobre una mancha para eliminarla</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>Pinte sobre una mota de polvo, una imperfección o un cable: se rellena en cuanto suelta el botón.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>Corrección</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>Corrección (variante %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>No hay suficiente memoria.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>Ya existe una carpeta con ese nombre.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>La carpeta %1 no existe.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>El disco es de solo lectura.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permiso denegado.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>El disco está lleno.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>El nombre del archivo no tiene una extensión que indique un formato de imagen.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>No se pueden escribir archivos con la extensión .%1.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>La foto no se puede guardar como %1.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>La ruta es más larga de lo que permite el sistema.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>Un nombre de la ruta es más largo de lo que permite el sistema.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 es un archivo, no una carpeta.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>Conservar exactamente las zonas sin cambios</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>Idioma de la aplicación</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>Ajustar automáticamente el tamaño del marcador</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>Conservar exactamente las zonas sin cambios de las fotos JPEG</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>Método de relleno</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>Detallado (conserva la textura)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>Clásico (el original, el más rápido)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>Mostrar al iniciar</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Suscribirse</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>Suscríbase a nuestro boletín para estar al tanto de novedades, descuentos y regalos.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>Su correo electrónico:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenida</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>No se ha introducido ningún correo electrónico</translation>
    </message>
</context>
</TS>
