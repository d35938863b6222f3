<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>جارٍ تنفيذ Vellify...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>حجم
القلم</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>التفاوت</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>فتح...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>فتح ملف موجود</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>حفظ القناع</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>حفظ القناع في ملف</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>تحميل القناع</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>تحميل القناع من ملف</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>حفظ الصورة</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>حفظ باسم...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>حفظ الصورة باسم جديد</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>إغلاق هذه الصورة</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>الخروج من التطبيق</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>نسخ إلى الحافظة</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>نسخ الصورة إلى الحافظة</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>لصق من الحافظة</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>تحميل الصورة من الحافظة</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>مسح القائمة</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>تراجع</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>التراجع عن آخر إجراء</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>إعادة</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>إعادة الإجراء الذي تم التراجع عنه</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>التفضيلات</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>تغيير الإعدادات العامة للبرنامج</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>إلغاء التحديد</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>بدء عملية الترميم</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>تكبير</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>الحجم الفعلي</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>ملاءمة للنافذة</translation>
    </message>
    <message>
        <source>About</source>
        <translation>حول</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>عرض معلومات حول التطبيق</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>مساعدة</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>عرض مساعدة التطبيق</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>شاشة الترحيب</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>عرض شاشة الترحيب الخاصة بالتطبيق </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>الممحاة</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>محو العلامات</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>القناع</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>المانح</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>القلم</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>التلوين فوق العنصر غير المرغوب فيه</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>خطوط التوجيه</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>وضع خطوط لتوجيه عملية Vellify</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>مسح الخطوط</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>إزالة جميع خطوط التوجيه</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>العصا السحرية</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>تتيح لك تحديد منطقة من الصورة بناءً على لونها.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>اللاسو</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>إنشاء تحديد باليد الحرة</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>اللاسو المضلّع</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>إنشاء تحديد مضلّع.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>إظهار شريط المساعدة</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>عرض الصورة الأصلية</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ملف</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>الملفات الأخيرة</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>تحرير</translation>
    </message>
    <message>
        <source>View</source>
        <translation>عرض</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>جاهز</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>تم تعديل الصورة.
هل تريد حفظ التغييرات؟</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>No</source>
        <translation>لا</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>فتح صورة</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>تعذّرت قراءة الصورة من الحافظة.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>افتح صورة.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>تتيح لك المنطقة المانحة (الخضراء) التحكم في البكسلات المستخدمة لملء التحديد. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>اقرأ الدرس التعليمي</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>امحُ التحديد غير المرغوب فيه.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>حدّد العنصر غير المرغوب فيه بمجرد التلوين فوقه.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>أداة اللاسو سهلة الاستخدام والفهم.&lt;br&gt;ما عليك سوى سحب تحديد باليد الحرة حول العنصر أو المنطقة التي تريد تحديدها، تمامًا كما ترسم حدود شيء ما بقلم رصاص على ورقة.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>تتيح لك أداة اللاسو المضلّع إنشاء تحديد مضلّع.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>تحدّد أداة العصا السحرية منطقةً تلقائيًا بناءً على قيم الألوان وإعداد التفاوت.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>يحدّد التفاوت نطاق الألوان التي سيتم تحديدها عند النقر على النقطة الأولى.&lt;br&gt;كلما زاد التفاوت، اتسع التحديد الناتج.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>أداة خطوط التوجيه مخصّصة للصور المعقّدة التي يقع فيها العنصر المراد إزالته على نوعين مختلفين من الخلفية. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>لا توجد ذاكرة كافية لملء هذا التحديد.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>ستُستخدم اللغة الجديدة في المرة القادمة التي تشغّل فيها Vellify.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>جارٍ إنهاء عملية الملء الملغاة...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>تعذّرت قراءة الملف %1.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>الملف %1 تالف: تنتهي بياناته قبل الصف الأخير. %2 % من الصورة مفقود ويظهر باللون الرمادي.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>الملف %1 تالف: تنتهي بياناته قبل المسح الأخير. قد تظهر الصورة ناقصة أو ضبابية.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>تم تحميل الملف</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>تعذّرت الكتابة في الملف %1.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>تم تحميل الملف؛ يُحرَّر ويُحفَظ بعمق 8 بت لكل قناة</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>تم حفظ الملف بعمق 8 بت لكل قناة</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>تم حفظ الملف</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>تعذّرت كتابة بيانات التراجع أو قراءتها.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>حفظ باسم</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>فتح قناع</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>حجم القناع لا يساوي حجم الصورة.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>لم تعد هناك بكسلات يمكن الملء منها. صغّر التحديد أو حدّد منطقة مانحة.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>توسيع التحديد...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>يوسّع التحديد بعدد من البكسلات</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>تقليص التحديد...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>يقلّص التحديد بعدد من البكسلات</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>توسيع التحديد</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>توسيع التحديد بمقدار (بكسل):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>تقليص التحديد</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>تقليص التحديد بمقدار (بكسل):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>لا توجد ذاكرة كافية لتغيير هذا التحديد.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>تجربة ملء آخر</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>يملأ التحديد نفسه مرة أخرى بطريقة مختلفة</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>ملء (البديل %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>فرشاة المعالجة</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>ارسم فوق بقعة لإزالتها</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>ارسم فوق ذرة غبار أو عيب أو سلك: تُملأ المنطقة بمجرد أن تترك الزر.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>معالجة</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>معالجة (البديل %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>لا توجد ذاكرة كافية.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>يوجد مجلد بهذا الاسم بالفعل.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>المجلد %1 غير موجود.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>القرص للقراءة فقط.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>تم رفض الإذن.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>القرص ممتلئ.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>لا يحتوي اسم الملف على لاحقة تدل على تنسيق صورة.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>لا يمكن كتابة الملفات ذات اللاحقة .%1.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>تعذّر حفظ الصورة بتنسيق %1.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>المسار أطول مما يسمح به النظام.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>أحد الأسماء في المسار أطول مما يسمح به النظام.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 ملف وليس مجلدًا.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>الإبقاء على المناطق غير المعدّلة كما هي تمامًا</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>الجودة</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>لغة التطبيق</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>ضبط حجم القلم تلقائيًا</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>الإبقاء على المناطق غير المعدّلة في صور JPEG كما هي تمامًا</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>طريقة الملء</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>مفصّلة (تحافظ على الملمس)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>كلاسيكية (الأصلية، الأسرع)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>التفضيلات</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>إظهار هذه النافذة عند بدء التشغيل</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>اشتراك</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>اشترك في نشرتنا الإخبارية لتبقى على اطلاع على الأخبار والخصومات والهدايا المجانية.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>بريدك الإلكتروني:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>مرحبًا</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>لم يتم إدخال البريد الإلكتروني</translation>
    </message>
</context>
</TS>
