<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Vellify çalışıyor...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>İşaretleyici
Boyutu</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolerans</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Aç...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Var olan bir dosyayı aç</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>Maskeyi Kaydet</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>Maskeyi diske kaydet</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>Maske Yükle</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>Maskeyi diskten yükle</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Kaydet</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>Görüntüyü kaydet</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Farklı Kaydet...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>Görüntüyü yeni bir adla kaydet</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>Bu görüntüyü kapat</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Çıkış</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Uygulamadan çık</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Panoya Kopyala</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>Görüntüyü panoya kopyala</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>Panodan Yapıştır</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>Görüntüyü panodan yükle</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Listeyi Temizle</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Geri Al</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Son işlemi geri al</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Yinele</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Geri alınan son işlemi yinele</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Tercihler</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>Genel program ayarlarını değiştirir</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Seçimi Temizle</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>Onarım İşlemini Başlat</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Sil</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Yakınlaştır</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>Normal Boyut</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Uzaklaştır</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>Pencereye Sığdır</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Hakkında</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Uygulamanın Hakkında penceresini göster</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Yardım</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>Uygulamanın yardımını göster</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Hoş Geldiniz</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>Uygulamanın karşılama ekranını göster </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Silgi</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>İşaretlemeleri sil</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>Verici</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>İşaretleyici</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>İstenmeyen nesnenin üzerini boyayın</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>Kılavuz Çizgiler</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Vellify işlemini yönlendirmek için kılavuz çizgiler yerleştirin</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>Çizgileri Temizle</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>Tüm kılavuz çizgileri kaldır</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>Sihirli Değnek</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>Görüntünün bir alanını rengine göre seçmenizi sağlar.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Kement</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>Serbest el seçimi oluşturur</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>Çokgen Kement</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>Çokgen seçim oluşturur.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>Yardım Çubuğunu Göster</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Orijinali Göster</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Dosya</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Son Kullanılan Dosyalar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Düzen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Görünüm</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Hazır</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>Görüntü değiştirildi.
Değişiklikleri kaydetmek istiyor musunuz?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Evet</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Hayır</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Görüntü Aç</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>Panodaki görüntü okunamıyor.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>Bir görüntü açın.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>Verici alan (yeşil), seçili alanı doldurmak için hangi piksellerin kullanılacağını belirlemenizi sağlar. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>Öğreticiyi okuyun</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>Seçimin istenmeyen kısmını silin.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>İstenmeyen nesneyi, üzerini boyayarak kolayca seçin.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>Kement aracının kullanımı ve anlaşılması kolaydır.&lt;br&gt;Seçmek istediğiniz nesnenin ya da alanın çevresine serbest elle bir seçim çizmeniz yeterlidir; tıpkı bir kâğıt üzerinde kurşun kalemle bir şeyin çevresini çizer gibi.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>Çokgen Kement aracı, çokgen seçim oluşturmanızı sağlar.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>Sihirli Değnek aracı, renk değerlerine ve tolerans ayarına göre bir alanı otomatik olarak seçer.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>Tolerans, başlangıç noktasına tıkladığınızda seçilecek renk aralığını belirler.&lt;br&gt;Tolerans ne kadar yüksekse ortaya çıkan seçim de o kadar büyük olur.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>Kılavuz Çizgiler aracı, kaldırmak istediğiniz nesnenin iki farklı türde arka plan üzerinde bulunduğu karmaşık görüntüler içindir. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>Bu seçimi doldurmak için yeterli bellek yok.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>Yeni dil, Vellify&apos;ı bir sonraki başlatışınızda kullanılacak.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>İptal edilen doldurma sonlandırılıyor...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>%1 dosyası okunamıyor.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>%1 dosyası hasarlı: verileri son satırdan önce bitiyor. Fotoğrafın %2 %&apos;lik kısmı eksik ve gri gösteriliyor.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>%1 dosyası hasarlı: verileri son taramadan önce bitiyor. Fotoğraf eksik veya bulanık görünebilir.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Dosya yüklendi</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>%1 dosyasına yazılamıyor.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>Dosya yüklendi; kanal başına 8 bit ile düzenlenir ve kaydedilir</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>Dosya kanal başına 8 bit ile kaydedildi</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Dosya kaydedildi</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>Geri alma verileri yazılamadı veya okunamadı.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Farklı Kaydet</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>Maske Aç</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>Maske boyutu görüntü boyutuyla aynı değil.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>Doldurmak için kullanılabilecek piksel kalmadı. Seçimi küçültün veya bir verici alan işaretleyin.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>Seçimi Genişlet...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>Seçimi belirli sayıda piksel genişletir</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>Seçimi Daralt...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>Seçimi belirli sayıda piksel daraltır</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>Seçimi Genişlet</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>Seçimi genişletme miktarı (piksel):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>Seçimi Daralt</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>Seçimi daraltma miktarı (piksel):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>Bu seçimi değiştirmek için yeterli bellek yok.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>Başka Bir Dolgu Dene</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>Aynı seçimi bir kez daha, farklı şekilde doldurur</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>Dolgu (varyant %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>İyileştirme Fırçası</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>Bir lekeyi kaldırmak için üzerine boyayın</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>Bir toz zerresinin, kusurun veya telin üzerine boyayın: bıraktığınız anda doldurulur.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>İyileştirme</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>İyileştirme (varyant %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>Yeterli bellek yok.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>Bu adda bir klasör zaten var.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>%1 klasörü yok.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>Disk salt okunur.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>İzin reddedildi.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Disk dolu.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>Dosya adında bir görüntü biçimini belirten uzantı yok.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>.%1 uzantılı dosyalar yazılamaz.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>Fotoğraf %1 olarak kaydedilemiyor.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>Yol, sistemin izin verdiğinden daha uzun.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>Yoldaki bir ad, sistemin izin verdiğinden daha uzun.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 bir dosya, klasör değil.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>Değişmeyen alanları aynen koru</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Kalite</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>Uygulama Dili</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>İşaretleyici Boyutunu Otomatik Ayarla</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>JPEG Fotoğraflarının Değişmeyen Alanlarını Aynen Koru</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>Dolgu Yöntemi</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>Ayrıntılı (dokuyu korur)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>Klasik (özgün yöntem, en hızlı)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>İptal</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Tercihler</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>Başlangıçta bunu göster</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Abone Ol</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>Haberlerden, indirimlerden ve ücretsiz içeriklerden haberdar olmak için bültenimize katılın.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>E-posta adresiniz:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Hoş Geldiniz</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>E-posta adresi boş</translation>
    </message>
</context>
</TS>
