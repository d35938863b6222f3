<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>正在执行 Vellify...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>标记笔
大小</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>容差</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>打开...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>打开现有文件</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>保存蒙版</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>将蒙版保存到磁盘</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>加载蒙版</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>从磁盘加载蒙版</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>保存图像</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>以新名称保存图像</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>关闭此图像</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>退出应用程序</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>复制到剪贴板</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>将图像复制到剪贴板</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>从剪贴板粘贴</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>从剪贴板加载图像</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>清除列表</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>撤销上一步操作</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>重做先前撤销的操作</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>更改程序的常规设置</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>清除选区</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>开始修复</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>消除</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>适合窗口</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>显示应用程序的“关于”对话框</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>显示应用程序的帮助</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>欢迎</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>显示应用程序的欢迎界面 </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>擦除标记</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>蒙版</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>取样区</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>标记笔</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>涂抹不需要的对象</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>引导线</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>放置引导线以引导 Vellify 处理过程</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>清除引导线</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>移除所有引导线</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>魔棒</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>根据颜色选择图像中的区域。</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>套索</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>创建手绘选区</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>多边形套索</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>创建多边形选区。</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>显示帮助栏</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>查看原图</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>图像已被修改。
是否保存更改？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>打开图像</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>无法从剪贴板读取图像。</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>请打开图像。</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>通过取样区（绿色）可以控制填充选区时使用哪些像素。 </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>阅读教程</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>擦除选区中不需要的部分。</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>只需涂抹不需要的对象即可将其选中。</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>套索工具简单易用。&lt;br&gt;只需围绕要选择的对象或区域拖动，绘制出手绘选区，就像用铅笔在纸上勾勒轮廓一样。</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>多边形套索工具可用于创建多边形选区。</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>魔棒工具根据颜色值和容差设置自动选择区域。</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>容差决定单击起始点时将选中的颜色范围。&lt;br&gt;容差越高，得到的选区越大。</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>引导线工具适用于较复杂的图像：要移除的对象位于两种不同的背景之上。 </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>内存不足，无法填充此选区。</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>新语言将在下次启动 Vellify 时使用。</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>正在结束已取消的填充...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>无法读取文件 %1。</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>文件 %1 已损坏：其数据在最后一行之前结束。照片的 %2 % 缺失，以灰色显示。</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>文件 %1 已损坏：其数据在最后一次扫描之前结束。照片可能显示不完整或模糊。</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>文件已加载</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>无法写入文件 %1。</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>文件已加载；将以每通道 8 位编辑和保存</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>文件已按每通道 8 位保存</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>文件已保存</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>无法写入或读取撤销数据。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>打开蒙版</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>蒙版尺寸与图像尺寸不一致。</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>已没有可用于填充的像素。请缩小选区或标记取样区。</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>扩展选区...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>将选区扩大指定的像素数</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>收缩选区...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>将选区缩小指定的像素数</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>扩展选区</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>扩展量（像素）：</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>收缩选区</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>收缩量（像素）：</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>内存不足，无法更改此选区。</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>尝试其他填充</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>以不同方式再次填充同一选区</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>填充（变体 %1）</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>修复画笔</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>在斑点上涂抹即可去除</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>在灰尘、瑕疵或电线上涂抹：松开按钮后立即填充。</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>修复</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>修复（变体 %1）</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>内存不足。</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>已存在同名文件夹。</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>文件夹 %1 不存在。</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>磁盘为只读。</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>权限被拒绝。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>磁盘已满。</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>文件名没有表示图像格式的扩展名。</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>无法写入扩展名为 .%1 的文件。</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>无法将照片保存为 %1。</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>路径超过了系统允许的长度。</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>路径中的某个名称超过了系统允许的长度。</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 是文件，不是文件夹。</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>完全保留未更改的区域</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>质量</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>应用程序语言</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>自动调整标记笔大小</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>完全保留 JPEG 照片中未更改的区域</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>填充方法</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>精细（保留纹理）</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>经典（原始方法，最快）</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>启动时显示</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>订阅</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>订阅我们的新闻通讯，及时了解新闻、折扣和免费赠品。</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>您的电子邮箱：</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>欢迎</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>未填写电子邮箱地址</translation>
    </message>
</context>
</TS>
