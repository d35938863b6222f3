<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Выполняется Vellify...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>Размер
маркера</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Допуск</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Открыть...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Открыть существующий файл</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>Сохранить маску</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>Сохранить маску на диск</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>Загрузить маску</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>Загрузить маску с диска</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>Сохранить изображение</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>Сохранить изображение под другим именем</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>Закрыть это изображение</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Выйти из программы</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Копировать в буфер обмена</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>Копировать изображение в буфер обмена</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>Вставить из буфера обмена</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>Загрузить изображение из буфера обмена</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Отменить последнее действие</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Повторить отменённое действие</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>Изменение общих настроек программы</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>Запустить восстановление</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Стереть</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>Обычный масштаб</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>По размеру окна</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Показать сведения о программе</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>Показать справку по программе</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Приветствие</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>Показать окно приветствия </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Ластик</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>Стереть разметку</translation>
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
        <translation>Закрасьте ненужный объект</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>Направляющие</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Проведите направляющие, чтобы управлять работой Vellify</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>Убрать направляющие</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>Удалить все направляющие</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>Волшебная палочка</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>Позволяет выделить область изображения по цвету.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Лассо</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>Создаёт выделение произвольной формы</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>Многоугольное лассо</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>Создаёт многоугольное выделение.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>Показывать панель подсказок</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Показать оригинал</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Последние файлы</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>Изображение было изменено.
Сохранить изменения?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Открыть изображение</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>Не удаётся прочитать изображение из буфера обмена.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>Откройте изображение.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>Донорская область (зелёная) позволяет указать, какие пиксели используются для заполнения выделенной области. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>Прочитать руководство</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>Сотрите лишнее выделение.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>Выделите ненужный объект, просто закрасив его.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>Инструмент «Лассо» прост в использовании и освоении.&lt;br&gt;Просто обведите от руки объект или область, которые нужно выделить, — так же, как вы обвели бы что-нибудь карандашом на листе бумаги.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>Инструмент «Многоугольное лассо» позволяет создавать многоугольное выделение.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>Инструмент «Волшебная палочка» автоматически выделяет область по значениям цвета с учётом допуска.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>Допуск определяет диапазон цветов, которые будут выделены при щелчке по начальной точке.&lt;br&gt;Чем больше допуск, тем больше получится выделение.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>Инструмент «Направляющие» предназначен для сложных изображений, в которых удаляемый объект находится на двух разных видах фона. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>Недостаточно памяти для заполнения этого выделения.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>Новый язык будет использоваться при следующем запуске Vellify.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>Завершение отменённого заполнения...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>Не удаётся прочитать файл %1.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>Файл %1 повреждён: его данные заканчиваются раньше последней строки. %2 % фотографии отсутствует и показано серым.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>Файл %1 повреждён: его данные заканчиваются раньше последнего прохода. Фотография может отображаться неполной или размытой.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Файл загружен</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>Не удаётся записать файл %1.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>Файл загружен; он редактируется и сохраняется с 8 битами на канал</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>Файл сохранён с 8 битами на канал</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Файл сохранён</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>Не удалось записать или прочитать данные для отмены.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>Открыть маску</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>Размер маски не совпадает с размером изображения.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>Не осталось пикселей, из которых можно заполнять. Уменьшите выделение или отметьте донорскую область.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>Расширить выделение...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>Расширяет выделение на заданное число пикселей</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>Сузить выделение...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>Сужает выделение на заданное число пикселей</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>Расширить выделение</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>Расширить выделение на (пикселей):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>Сузить выделение</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>Сузить выделение на (пикселей):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>Недостаточно памяти для изменения этого выделения.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>Попробовать другое заполнение</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>Заполняет то же выделение ещё раз, по-другому</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>Заполнение (вариант %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>Восстанавливающая кисть</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>Закрасьте пятно, чтобы удалить его</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>Закрасьте пылинку, дефект или провод: область заполнится, как только вы отпустите кнопку.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>Восстановление</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>Восстановление (вариант %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>Недостаточно памяти.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>Папка с таким именем уже существует.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Папка %1 не существует.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Диск доступен только для чтения.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Доступ запрещён.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Диск заполнен.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>У имени файла нет расширения, обозначающего формат изображения.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>Файлы с расширением .%1 невозможно записать.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>Невозможно сохранить фотографию в формате %1.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>Путь длиннее, чем допускает система.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>Имя в пути длиннее, чем допускает система.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 — это файл, а не папка.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>Сохранять неизменённые области в точности</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Качество</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>Язык программы</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>Автоматически подбирать размер маркера</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>Сохранять неизменённые области JPEG-фотографий в точности</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>Метод заполнения</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>Детальный (сохраняет текстуру)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>Классический (исходный, самый быстрый)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>Показывать при запуске</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Подписаться</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>Подпишитесь на нашу рассылку, чтобы узнавать о новостях, скидках и бесплатных предложениях.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>Ваш e-mail:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Добро пожаловать</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>Адрес e-mail не указан</translation>
    </message>
</context>
</TS>
