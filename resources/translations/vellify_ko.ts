<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Vellify 처리 중...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>마커
크기</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>허용치</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>열기...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>기존 파일 열기</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>마스크 저장</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>마스크를 파일로 저장</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>마스크 불러오기</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>파일에서 마스크 불러오기</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>이미지 저장</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>다른 이름으로 저장...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>이미지를 새 이름으로 저장</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>이 이미지 닫기</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>프로그램 종료</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>클립보드로 복사</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>이미지를 클립보드로 복사</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>클립보드에서 붙여넣기</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>클립보드에서 이미지 불러오기</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>목록 지우기</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>마지막 작업 실행 취소</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>실행 취소한 작업 다시 실행</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>환경 설정</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>프로그램의 일반 설정 변경</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>선택 해제</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>복원 시작</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>실제 크기</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>창에 맞추기</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>프로그램 정보 표시</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>프로그램 도움말 표시</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>시작 화면</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>프로그램 시작 화면 표시 </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>지우개</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>마킹 지우기</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>마스크</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>도너</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>마커</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>원치 않는 개체 위에 칠하기</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>가이드 라인</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Vellify 처리를 안내할 선 배치</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>선 지우기</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>모든 가이드 라인 제거</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>자동 선택</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>색상을 기준으로 이미지 영역을 선택할 수 있습니다.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>올가미</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>자유형 선택 영역 만들기</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>다각형 올가미</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>다각형 선택 영역을 만듭니다.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>도움말 표시줄 보기</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>원본 보기</translation>
    </message>
    <message>
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>최근 파일</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>View</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>준비</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>이미지가 수정되었습니다.
변경 내용을 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>이미지 열기</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>클립보드에서 이미지를 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>이미지를 여세요.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>도너 영역(녹색)으로 선택 영역을 채울 때 사용할 픽셀을 지정할 수 있습니다. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>튜토리얼 읽기</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>원치 않는 선택 영역을 지우세요.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>원치 않는 개체 위에 칠하기만 하면 선택됩니다.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>올가미 도구는 사용법이 쉽고 이해하기도 쉽습니다.&lt;br&gt;종이 위에 연필로 무언가의 윤곽을 따라 그리듯이, 선택하려는 개체나 영역 주위를 자유롭게 드래그하여 선택하면 됩니다.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>다각형 올가미 도구로 다각형 선택 영역을 만들 수 있습니다.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>자동 선택 도구는 색상 값과 허용치 설정에 따라 영역을 자동으로 선택합니다.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>허용치는 처음 지점을 클릭할 때 선택되는 색상의 범위를 결정합니다.&lt;br&gt;허용치가 높을수록 선택 영역이 넓어집니다.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>가이드 라인 도구는 제거하려는 개체의 배경이 두 가지 종류로 이루어진 복잡한 이미지에 사용합니다. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>메모리가 부족하여 이 선택 영역을 채울 수 없습니다.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>새 언어는 다음에 Vellify를 시작할 때 사용됩니다.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>취소된 채우기를 마무리하는 중...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>%1 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>파일 %1이(가) 손상되었습니다: 데이터가 마지막 행 전에 끝납니다. 사진의 %2 %가 없으며 회색으로 표시됩니다.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>파일 %1이(가) 손상되었습니다: 데이터가 마지막 스캔 전에 끝납니다. 사진이 불완전하거나 흐리게 표시될 수 있습니다.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>파일을 불러왔습니다</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>%1 파일에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>파일을 불러왔습니다. 채널당 8비트로 편집하고 저장합니다</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>채널당 8비트로 파일을 저장했습니다</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>파일을 저장했습니다</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>실행 취소 데이터를 쓰거나 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>마스크 열기</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>마스크 크기가 이미지 크기와 같지 않습니다.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>채우는 데 사용할 픽셀이 남아 있지 않습니다. 선택 영역을 줄이거나 도너 영역을 지정하십시오.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>선택 영역 확장...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>선택 영역을 지정한 픽셀 수만큼 넓힙니다</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>선택 영역 축소...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>선택 영역을 지정한 픽셀 수만큼 좁힙니다</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>선택 영역 확장</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>확장할 크기(픽셀):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>선택 영역 축소</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>축소할 크기(픽셀):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>메모리가 부족하여 이 선택 영역을 변경할 수 없습니다.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>다른 채우기 시도</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>같은 선택 영역을 다른 방식으로 다시 채웁니다</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>채우기(변형 %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>복구 브러시</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>얼룩 위를 칠해서 제거합니다</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>먼지, 잡티 또는 전선 위를 칠하세요. 버튼을 놓는 즉시 채워집니다.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>복구</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>복구(변형 %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>메모리가 부족합니다.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>같은 이름의 폴더가 이미 있습니다.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>%1 폴더가 없습니다.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>디스크가 읽기 전용입니다.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>권한이 거부되었습니다.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>디스크가 가득 찼습니다.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>파일 이름에 이미지 형식을 나타내는 확장자가 없습니다.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>.%1 확장자의 파일은 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>사진을 %1 형식으로 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>경로가 시스템에서 허용하는 길이보다 깁니다.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>경로의 이름 하나가 시스템에서 허용하는 길이보다 깁니다.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1은(는) 폴더가 아니라 파일입니다.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>변경되지 않은 영역을 그대로 유지</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>품질</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>SettingsDlg</name>
    <message>
        <source>Application Language</source>
        <translation>프로그램 언어</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>마커 크기 자동 조정</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>JPEG 사진에서 변경되지 않은 영역을 그대로 유지</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>채우기 방식</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>정밀 (질감 유지)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>클래식 (기존 방식, 가장 빠름)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>환경 설정</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>시작할 때 표시</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>구독</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>뉴스레터를 구독하고 새 소식, 할인 및 무료 혜택을 받아 보세요.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>이메일:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>환영합니다</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>이메일 주소를 입력하지 않았습니다</translation>
    </message>
</context>
</TS>
