<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>MainWindow</name>
    <message>
        <source>Vellifying...</source>
        <translation>Executando o Vellify...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Marker
Size</source>
        <translation>Tamanho do
marcador</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolerância</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Abrir...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Abrir um arquivo existente</translation>
    </message>
    <message>
        <source>Save Mask</source>
        <translation>Salvar máscara</translation>
    </message>
    <message>
        <source>Save the mask to disk</source>
        <translation>Salvar a máscara no disco</translation>
    </message>
    <message>
        <source>Load Mask</source>
        <translation>Carregar máscara</translation>
    </message>
    <message>
        <source>Load the mask from disk</source>
        <translation>Carregar a máscara do disco</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Save the image</source>
        <translation>Salvar a imagem</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Salvar como...</translation>
    </message>
    <message>
        <source>Save the image under a new name</source>
        <translation>Salvar a imagem com outro nome</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Close this image</source>
        <translation>Fechar esta imagem</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Sair do aplicativo</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copiar para a área de transferência</translation>
    </message>
    <message>
        <source>Copy image to clipboard</source>
        <translation>Copiar a imagem para a área de transferência</translation>
    </message>
    <message>
        <source>Paste from Clipboard</source>
        <translation>Colar da área de transferência</translation>
    </message>
    <message>
        <source>Load the image from clipboard</source>
        <translation>Carregar a imagem da área de transferência</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Limpar lista</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>Undo the last action</source>
        <translation>Desfazer a última ação</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>Redo the previously undone action</source>
        <translation>Refazer a ação desfeita anteriormente</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Changes the general program settings</source>
        <translation>Altera as configurações gerais do programa</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>Limpar seleção</translation>
    </message>
    <message>
        <source>Vellify</source>
        <translation>Vellify</translation>
    </message>
    <message>
        <source>Start Restoration Process</source>
        <translation>Iniciar o processo de restauração</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ampliar</translation>
    </message>
    <message>
        <source>Normal View</source>
        <translation>Tamanho normal</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Reduzir</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>Ajustar à janela</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Show the application&apos;s About box</source>
        <translation>Mostrar a janela Sobre do aplicativo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Show the application&apos;s Help</source>
        <translation>Mostrar a ajuda do aplicativo</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Boas-vindas</translation>
    </message>
    <message>
        <source>Show the application&apos;s Welcome </source>
        <translation>Mostrar a tela de boas-vindas do aplicativo </translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borracha</translation>
    </message>
    <message>
        <source>Erase markings</source>
        <translation>Apagar marcações</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>Donor</source>
        <translation>Doador</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>Paint over unwanted object</source>
        <translation>Pinte sobre o objeto indesejado</translation>
    </message>
    <message>
        <source>Guide Lines</source>
        <translation>Linhas-guia</translation>
    </message>
    <message>
        <source>Place lines to guide the vellifying process</source>
        <translation>Posicione linhas-guia para orientar o processo do Vellify</translation>
    </message>
    <message>
        <source>Clear Lines</source>
        <translation>Limpar linhas</translation>
    </message>
    <message>
        <source>Remove all Guide Lines</source>
        <translation>Remover todas as linhas-guia</translation>
    </message>
    <message>
        <source>Magic Wand</source>
        <translation>Varinha mágica</translation>
    </message>
    <message>
        <source>Allows you to select an area of an image based on its colour.</source>
        <translation>Permite selecionar uma área da imagem com base na cor.</translation>
    </message>
    <message>
        <source>Lasso</source>
        <translation>Laço</translation>
    </message>
    <message>
        <source>Creates free-hand selection</source>
        <translation>Cria uma seleção à mão livre</translation>
    </message>
    <message>
        <source>Polygonal Lasso</source>
        <translation>Laço poligonal</translation>
    </message>
    <message>
        <source>Creates polygonal selection.</source>
        <translation>Cria uma seleção poligonal.</translation>
    </message>
    <message>
        <source>Show HelpBar</source>
        <translation>Mostrar barra de ajuda</translation>
    </message>
    <message>
        <source>View Original</source>
        <translation>Ver original</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Arquivos recentes</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Exibir</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>The image has been modified.
Do you want to save your changes?</source>
        <translation>A imagem foi modificada.
Deseja salvar as alterações?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Abrir imagem</translation>
    </message>
    <message>
        <source>Cannot read image from clipboard.</source>
        <translation>Não foi possível ler a imagem da área de transferência.</translation>
    </message>
    <message>
        <source>Open image.</source>
        <translation>Abra uma imagem.</translation>
    </message>
    <message>
        <source>Donor area (Green) allows you to control which pixels are used to fill the selection area. </source>
        <translation>A área doadora (verde) permite controlar quais pixels são usados para preencher a área selecionada. </translation>
    </message>
    <message>
        <source>Read the tutorial</source>
        <translation>Leia o tutorial</translation>
    </message>
    <message>
        <source>Erase the unwanted selection.</source>
        <translation>Apague a parte indesejada da seleção.</translation>
    </message>
    <message>
        <source>Select the unwanted object by simply painting over it.</source>
        <translation>Selecione o objeto indesejado simplesmente pintando sobre ele.</translation>
    </message>
    <message>
        <source>The Lasso Tool is easy to use and understand.&lt;br&gt;You simply drag a freehand selection around the object or area you want to select, similar to the way you would outline something on a piece of paper with a pencil.</source>
        <translation>A ferramenta Laço é fácil de usar e de entender.&lt;br&gt;Basta arrastar uma seleção à mão livre ao redor do objeto ou da área que você deseja selecionar, como se estivesse contornando algo com um lápis em uma folha de papel.</translation>
    </message>
    <message>
        <source>Polygonal Lasso tool allows to creates polygonal selection.</source>
        <translation>A ferramenta Laço poligonal permite criar uma seleção poligonal.</translation>
    </message>
    <message>
        <source>The Magic Wand tool automatically selects an area based on color values and the tolerance setting.</source>
        <translation>A ferramenta Varinha mágica seleciona automaticamente uma área com base nos valores de cor e na configuração de tolerância.</translation>
    </message>
    <message>
        <source>Tolerance determines the range of colors that will be selected when you click on the initial point.&lt;br&gt;The higher the tolerance, the larger the resulting selection.</source>
        <translation>A tolerância determina a faixa de cores que será selecionada quando você clicar no ponto inicial.&lt;br&gt;Quanto maior a tolerância, maior será a seleção resultante.</translation>
    </message>
    <message>
        <source>The Guide Lines tool is for those complicated images where the object you want to remove has two different kinds of background. </source>
        <translation>A ferramenta Linhas-guia é para aquelas imagens complicadas em que o objeto que você deseja remover tem dois tipos diferentes de fundo. </translation>
    </message>
    <message>
        <source>Not enough memory to fill this selection.</source>
        <translation>Memória insuficiente para preencher esta seleção.</translation>
    </message>
    <message>
        <source>The new language will be used the next time you start Vellify.</source>
        <translation>O novo idioma será usado na próxima vez que você iniciar o Vellify.</translation>
    </message>
    <message>
        <source>Finishing the cancelled fill...</source>
        <translation>Concluindo o preenchimento cancelado...</translation>
    </message>
    <message>
        <source>Cannot read file %1.</source>
        <translation>Não foi possível ler o arquivo %1.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last row. %2 % of the photo is missing and shown in grey.</source>
        <translation>O arquivo %1 está danificado: seus dados terminam antes da última linha. Faltam %2 % da foto, exibidos em cinza.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its data ends before the last scan. The photo may be shown incomplete or blurred.</source>
        <translation>O arquivo %1 está danificado: seus dados terminam antes da última varredura. A foto pode aparecer incompleta ou borrada.</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Arquivo carregado</translation>
    </message>
    <message>
        <source>Cannot write file %1.</source>
        <translation>Não foi possível gravar o arquivo %1.</translation>
    </message>
    <message>
        <source>File loaded; it is edited and saved with 8 bits per channel</source>
        <translation>Arquivo carregado; ele é editado e salvo com 8 bits por canal</translation>
    </message>
    <message>
        <source>File saved with 8 bits per channel</source>
        <translation>Arquivo salvo com 8 bits por canal</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Arquivo salvo</translation>
    </message>
    <message>
        <source>Undo data could not be written or read.</source>
        <translation>Não foi possível gravar ou ler os dados para desfazer.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salvar como</translation>
    </message>
    <message>
        <source>Open Mask</source>
        <translation>Abrir máscara</translation>
    </message>
    <message>
        <source>Mask size not equal image size.</source>
        <translation>O tamanho da máscara não é igual ao tamanho da imagem.</translation>
    </message>
    <message>
        <source>There are no pixels left to fill from. Make the selection smaller or mark a donor area.</source>
        <translation>Não restam pixels de onde preencher. Diminua a seleção ou marque uma área doadora.</translation>
    </message>
    <message>
        <source>Grow Selection...</source>
        <translation>Expandir seleção...</translation>
    </message>
    <message>
        <source>Widens the selection by a number of pixels</source>
        <translation>Expande a seleção em um número de pixels</translation>
    </message>
    <message>
        <source>Shrink Selection...</source>
        <translation>Contrair seleção...</translation>
    </message>
    <message>
        <source>Narrows the selection by a number of pixels</source>
        <translation>Contrai a seleção em um número de pixels</translation>
    </message>
    <message>
        <source>Grow Selection</source>
        <translation>Expandir seleção</translation>
    </message>
    <message>
        <source>Grow the selection by (pixels):</source>
        <translation>Expandir a seleção em (pixels):</translation>
    </message>
    <message>
        <source>Shrink Selection</source>
        <translation>Contrair seleção</translation>
    </message>
    <message>
        <source>Shrink the selection by (pixels):</source>
        <translation>Contrair a seleção em (pixels):</translation>
    </message>
    <message>
        <source>Not enough memory to change this selection.</source>
        <translation>Memória insuficiente para alterar esta seleção.</translation>
    </message>
    <message>
        <source>Try Another Fill</source>
        <translation>Tentar outro preenchimento</translation>
    </message>
    <message>
        <source>Fills the same selection once more, differently</source>
        <translation>Preenche a mesma seleção novamente, de outra forma</translation>
    </message>
    <message>
        <source>Fill (variant %1)</source>
        <translation>Preenchimento (variante %1)</translation>
    </message>
    <message>
        <source>Healing Brush</source>
        <translation>Pincel de recuperação</translation>
    </message>
    <message>
        <source>Paint over a spot to remove it</source>
        <translation>Pinte sobre uma mancha para removê-la</translation>
    </message>
    <message>
        <source>Paint over a dust spot, a blemish or a wire: it is filled as soon as you let go.</source>
        <translation>Pinte sobre uma partícula de poeira, uma imperfeição ou um fio: a área é preenchida assim que você solta o botão.</translation>
    </message>
    <message>
        <source>Heal</source>
        <translation>Recuperação</translation>
    </message>
    <message>
        <source>Heal (variant %1)</source>
        <translation>Recuperação (variante %1)</translation>
    </message>
</context>
<context>
    <name>PhotoWriter</name>
    <message>
        <source>Not enough memory.</source>
        <translation>Memória insuficiente.</translation>
    </message>
    <message>
        <source>A folder of that name already exists.</source>
        <translation>Já existe uma pasta com esse nome.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>A pasta %1 não existe.</translation>
    </message>
    <message>
        <source>The disk is read-only.</source>
        <translation>O disco é somente leitura.</translation>
    </message>
    <message>
        <source>Permission denied.</source>
        <translation>Permissão negada.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>O disco está cheio.</translation>
    </message>
    <message>
        <source>The file name has no suffix that names an image format.</source>
        <translation>O nome do arquivo não tem uma extensão que indique um formato de imagem.</translation>
    </message>
    <message>
        <source>Files ending in .%1 cannot be written.</source>
        <translation>Arquivos com a extensão .%1 não podem ser gravados.</translation>
    </message>
    <message>
        <source>The photo cannot be stored as %1.</source>
        <translation>Não é possível salvar a foto como %1.</translation>
    </message>
    <message>
        <source>The path is longer than the system allows.</source>
        <translation>O caminho é mais longo do que o sistema permite.</translation>
    </message>
    <message>
        <source>A name in the path is longer than the system allows.</source>
        <translation>Um nome no caminho é mais longo do que o sistema permite.</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 é um arquivo, não uma pasta.</translation>
    </message>
</context>
<context>
    <name>QualityDlg</name>
    <message>
        <source>Keep unchanged areas exactly</source>
        <translation>Manter exatamente as áreas não alteradas</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualidade</translation>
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
        <translation>Idioma do aplicativo</translation>
    </message>
    <message>
        <source>Auto Adjust Marker Size</source>
        <translation>Ajustar automaticamente o tamanho do marcador</translation>
    </message>
    <message>
        <source>Keep unchanged areas of JPEG photos exactly</source>
        <translation>Manter exatamente as áreas não alteradas das fotos JPEG</translation>
    </message>
    <message>
        <source>Fill method</source>
        <translation>Método de preenchimento</translation>
    </message>
    <message>
        <source>Detailed (keeps the texture)</source>
        <translation>Detalhado (preserva a textura)</translation>
    </message>
    <message>
        <source>Classic (the original, fastest)</source>
        <translation>Clássico (o original, o mais rápido)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
</context>
<context>
    <name>WelcomeDlg</name>
    <message>
        <source>Show this on startup</source>
        <translation>Mostrar ao iniciar</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Inscrever-se</translation>
    </message>
    <message>
        <source>Join our newsletter to stay tuned about news, discounts and freebies.</source>
        <translation>Assine a nossa newsletter para ficar por dentro de novidades, descontos e brindes.</translation>
    </message>
    <message>
        <source>Your Email:</source>
        <translation>Seu e-mail:</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Boas-vindas</translation>
    </message>
    <message>
        <source>Empty email</source>
        <translation>O e-mail não foi informado</translation>
    </message>
</context>
</TS>
