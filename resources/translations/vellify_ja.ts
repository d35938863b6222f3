<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Vellify 処理中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>マーカー
サイズ</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>許容値</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>開く...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>既存のファイルを開く</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>マスクを保存</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>マスクをファイルに保存</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>マスクを読み込む</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>マスクをファイルから読み込む</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>画像を保存</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>名前を付けて保存...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>画像に新しい名前を付けて保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>この画像を閉じる</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>アプリケーションを終了</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>クリップボードにコピー</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>画像をクリップボードにコピー</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>クリップボードから貼り付け</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>クリップボードから画像を読み込む</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>一覧をクリア</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>直前の操作を元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>元に戻した操作をやり直す</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>プログラムの全般的な設定を変更</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>選択範囲を解除</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>修復処理を開始</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>等倍表示</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>ウィンドウに合わせる</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>アプリケーションのバージョン情報を表示</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>アプリケーションのヘルプを表示</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>ようこそ</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>アプリケーションのようこそ画面を表示 </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>消しゴム</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>マーキングを消去</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>マスク</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>ドナー</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>マーカー</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>不要なオブジェクトを塗りつぶす</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>ガイドライン</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Vellify 処理を誘導する線を配置</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>線をクリア</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>すべてのガイドラインを削除</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>自動選択</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>色に基づいて画像の領域を選択できます。</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>なげなわ</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>フリーハンドで選択範囲を作成</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>多角形なげなわ</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>多角形の選択範囲を作成します。</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>ヘルプバーを表示</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>元の画像を表示</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>画像が変更されています。
変更を保存しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>画像を開く</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>クリップボードから画像を読み込めません。</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>画像を開いてください。</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>ドナー領域（緑）では、選択範囲の塗りつぶしに使うピクセルを指定できます。 </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>チュートリアルを読む</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>不要な選択範囲を消去してください。</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>不要なオブジェクトの上を塗るだけで選択できます。</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>なげなわツールは簡単に使えて、わかりやすいツールです。&lt;br&gt;紙の上で何かを鉛筆で囲むのと同じように、選択したいオブジェクトや領域の周りをフリーハンドでドラッグして囲むだけです。</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>多角形なげなわツールでは、多角形の選択範囲を作成できます。</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>自動選択ツールは、色の値と許容値の設定に基づいて領域を自動的に選択します。</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>許容値は、最初の点をクリックしたときに選択される色の範囲を決めます。&lt;br&gt;許容値が大きいほど、選択範囲も大きくなります。</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>ガイドラインツールは、削除したいオブジェクトの背景が 2 種類に分かれているような複雑な画像のためのツールです。 </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>この選択範囲を塗りつぶすためのメモリが不足しています。</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>新しい言語は、次に Vellify を起動したときに使用されます。</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>キャンセルした塗りつぶしを終了しています...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>ファイル %1 を読み込めません。</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>ファイル %1 は破損しています: データが最後の行より前で終わっています。写真の %2 % が欠けており、灰色で表示されます。</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>ファイル %1 は破損しています: データが最後のスキャンより前で終わっています。写真が不完全またはぼやけて表示される場合があります。</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>ファイルを読み込みました</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>ファイル %1 に書き込めません。</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>ファイルを読み込みました。チャンネルあたり 8 ビットで編集・保存されます</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>チャンネルあたり 8 ビットでファイルを保存しました</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>ファイルを保存しました</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>元に戻すためのデータを書き込めないか、読み込めませんでした。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>マスクを開く</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>マスクのサイズが画像のサイズと一致しません。</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>塗りつぶしに使えるピクセルが残っていません。選択範囲を小さくするか、ドナー領域を指定してください。</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>選択範囲を拡張...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>選択範囲を指定したピクセル数だけ広げます</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>選択範囲を縮小...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>選択範囲を指定したピクセル数だけ狭めます</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>選択範囲を拡張</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>拡張する量 (ピクセル):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>選択範囲を縮小</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>縮小する量 (ピクセル):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>この選択範囲を変更するためのメモリが不足しています。</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>別の塗りつぶしを試す</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>同じ選択範囲をもう一度、別の方法で塗りつぶします</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>塗りつぶし (バリエーション %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>修復ブラシ</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>スポットの上を塗って取り除きます</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>ほこり、傷、電線などの上を塗ってください。ボタンを離すとすぐに埋められます。</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>修復</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>修復 (バリエーション %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>メモリが不足しています。</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>同じ名前のフォルダーが既に存在します。</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>フォルダー %1 が存在しません。</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>ディスクは読み取り専用です。</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>ディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>ファイル名に画像形式を示す拡張子がありません。</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>拡張子 .%1 のファイルは書き込めません。</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>写真を %1 として保存できません。</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>パスがシステムで使える長さを超えています。</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>パスの中の名前がシステムで使える長さを超えています。</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 はファイルで、フォルダーではありません。</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>変更していない部分をそのまま保持する</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>品質</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>アプリケーションの言語</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>マーカーサイズを自動調整</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>JPEG 写真の変更していない部分をそのまま保持する</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>塗りつぶし方法</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>詳細（質感を保持）</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>クラシック（従来の方式、最速）</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>起動時に表示する</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>登録する</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>ニュースレターに登録して、最新情報や割引、無料特典をお受け取りください。</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>メールアドレス：</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>ようこそ</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>メールアドレスが入力されていません</translation>
    </message>
</context>
</TS>
