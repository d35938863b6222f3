<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Vellify ради...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>Величина
маркера</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Толеранција</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Отвори...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Отвори постојећу датотеку</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>Сачувај маску</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>Сачувај маску на диск</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>Учитај маску</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>Учитај маску са диска</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сачувај</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>Сачувај слику</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сачувај као...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>Сачувај слику под новим именом</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>Затвори ову слику</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Изађи</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Изађи из програма</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Копирај у оставу</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>Копирај слику у оставу</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>Налепи из оставе</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>Учитај слику из оставе</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Опозови</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Опозови последњу радњу</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Понови</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Понови претходно опозвану радњу</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Подешавања</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>Мења општа подешавања програма</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Очисти избор</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Обриши</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увећај</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>Нормална величина</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Умањи</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>Уклопи у прозор</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О програму</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Прикажи податке о програму</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Помоћ</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>Прикажи помоћ за програм</translation>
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
        <translation>Маска</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>Донор</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>Премажите нежељени објекат</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>Помоћне линије</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Поставите помоћне линије које усмеравају рад програма Vellify</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>Очисти линије</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>Чаробни штапић</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>Омогућава избор области слике на основу њене боје.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Ласо</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>Прави избор слободном руком</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>Полигонални ласо</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>Прави полигонални избор.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Прикажи оригинал</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Датотека</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Уређивање</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Приказ</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Спремно</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>Слика је измењена.
Да ли желите да сачувате измене?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Не</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Отвори слику</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>Није могуће прочитати слику из оставе.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>Отворите слику.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>Донорска област (зелена) омогућава да одредите који се пиксели користе за попуњавање изабране области. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>Прочитајте упутство</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>Изаберите нежељени објекат тако што ћете га једноставно премазати.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>Алатка „Ласо“ је једноставна за употребу и разумевање.&lt;br&gt;Само превуците избор слободном руком око објекта или области коју желите да изаберете, слично као када бисте нешто оловком оцртали на листу папира.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>Алатка „Полигонални ласо“ омогућава прављење полигоналног избора.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>Алатка „Чаробни штапић“ аутоматски бира област на основу вредности боја и подешене толеранције.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>Толеранција одређује опсег боја које ће бити изабране када кликнете на почетну тачку.&lt;br&gt;Што је толеранција већа, то је добијени избор већи.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>Алатка „Помоћне линије“ намењена је сложеним сликама на којима објекат који желите да уклоните има две различите врсте позадине. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>Нема довољно меморије за попуњавање овог избора.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>Нови језик ће се користити при следећем покретању програма Vellify.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>Завршавање отказаног попуњавања...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>Није могуће прочитати датотеку %1.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>Датотека %1 је оштећена: њени подаци се завршавају пре последњег реда. Недостаје %2 % фотографије, приказано сивом бојом.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>Датотека %1 је оштећена: њени подаци се завршавају пре последњег скенирања. Фотографија може бити приказана непотпуно или замућено.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Датотека је учитана</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>Није могуће уписати датотеку %1.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>Датотека је учитана; уређује се и чува са 8 бита по каналу</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>Датотека је сачувана са 8 бита по каналу</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Датотека је сачувана</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>Подаци за опозив нису могли да буду уписани или прочитани.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сачувај као</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>Отвори маску</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>Величина маске није једнака величини слике.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>Није остао ниједан пиксел из ког би се попуњавало. Смањите избор или означите донорску област.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>Прошири избор...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>Проширује избор за задати број пиксела</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>Сузи избор...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>Сужава избор за задати број пиксела</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>Прошири избор</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>Прошири избор за (пиксела):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>Сузи избор</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>Сузи избор за (пиксела):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>Нема довољно меморије за промену овог избора.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>Покушај друго попуњавање</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>Поново попуњава исти избор, на други начин</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>Попуњавање (варијанта %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>Четкица за поправку</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>Обојите преко мрље да бисте је уклонили</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>Обојите преко трунке прашине, мане или жице: област се попуњава чим пустите дугме.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>Поправка</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>Поправка (варијанта %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>Нема довољно меморије.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>Фасцикла са тим именом већ постоји.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Фасцикла %1 не постоји.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Диск је само за читање.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Приступ је одбијен.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Диск је пун.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>Име датотеке нема наставак који означава формат слике.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>Датотеке са наставком .%1 није могуће уписати.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>Фотографију није могуће сачувати као %1.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>Путања је дужа него што систем дозвољава.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>Име у путањи је дуже него што систем дозвољава.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 је датотека, а не фасцикла.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>Тачно сачувај непромењене области</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Квалитет</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>Језик програма</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>Аутоматски прилагоди величину маркера</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>Тачно сачувај непромењене области JPEG фотографија</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>Метод попуњавања</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>Детаљан (чува текстуру)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>Класичан (изворни, најбржи)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Подешавања</translation>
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
