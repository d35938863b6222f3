#pragma once

#include "fillengine.h"
#include "fillinput.h"
#include "healtool.h"
#include "levelpreview.h"
#include "photometadata.h"
#include "photosource.h"

#include <QMainWindow>
#include <QVector>

#include <atomic>
#include <functional>

class AboutDlg;
class AbstractTool;
class DraggableScrollArea;
class HelpBarLabel;
class ImageChangeCommand;
class LassoTool;
class LineTool;
class MagicWandTool;
class MarkerTool;
class PolygonalLassoTool;
class QualityDlg;
class QAction;
class QActionGroup;
class QDockWidget;
class QIcon;
class QLabel;
class QMenu;
class QProgressDialog;
class QTimer;
class QToolBar;
class QToolButton;
class QUndoCommand;
class ScribbleArea;
class SettingsDlg;
class SliderSpinBox;
class WelcomeDlg;

// The single top-level window and the hub every subsystem plugs into. Its
// implementation is split by concern, one file each; a file holds its
// concern's actions (text, status tip, icon, shortcut), their places in the
// menus and tool bars, their enable rule and their slots:
//
//   mainwindow.cpp              construction, the menu bar and tool bar frame, status bar, error box
//   mainwindow_preferences.cpp  the settings store and Preferences
//   mainwindow_document.cpp     open, recent files, close, exit, undo and redo, clipboard, drag and drop
//   mainwindow_files.cpp        reading and saving photos, mask files
//   mainwindow_view.cpp         zoom and View Original
//   mainwindow_tools.cpp        tools, modes, their option bars and the marker size keys
//   mainwindow_fill.cpp         the fill job, Clear Selection
//   mainwindow_selection.cpp    Grow Selection and Shrink Selection
//   mainwindow_help.cpp         help bar, About, Welcome, Help
//
// The header is grouped under the same banners.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    enum { MaxRecentFiles = 5 };

    MainWindow();
    ~MainWindow() override;

    // ==== Construction and enable rules (mainwindow.cpp): short calls into
    // the concerns below, in the order of the menus and tool bars.
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void updateActions();
    void showError(const QString& text);
    // A modal box with text and "OK", for what is not an error.
    void showMessage(const QString& text);
    // Runs step once the window is on screen with the size the window manager
    // gave it (at once if it already is), so that what step shows is fitted to
    // and centred on the window as the user sees it.
    void whenShown(std::function<void()> step);

    QMenu* fileMenu;
    QMenu* editMenu;
    QMenu* viewMenu;
    QMenu* helpMenu;
    QToolBar* fileToolBar;
    DraggableScrollArea* scrollArea;
    ScribbleArea* canvas;
    QLabel* statusLabel;

    // ==== Preferences (mainwindow_preferences.cpp)
    void readSettings();
    void writeSettings();

    int defaultQuality;
    bool autoAdjustMarkerSize;
    QString locale;
    bool debugTiming;
    // Save keeps the unchanged areas of a photo opened from a JPEG file
    // exactly when it saves it as a JPEG.
    bool keepUnchangedJpegAreas;
    // The method of every fill the window makes: Vellify, Try Another Fill
    // and any other tool that fills with the user's choice read it here.
    FillMethod fillMethod;
    // The locale read at start-up, whose language the texts are in until the
    // next start.
    QString runningLocale;
    SettingsDlg* settingsDlg;
    QAction* preferencesAct;

public slots:
    void settings();

public:
    // ==== Document (mainwindow_document.cpp)
    void setCurrentFile(const QString& fileName);
    bool maybeSave();
    void updateRecentFileActions();

    // The file the photo was opened from or last saved to; empty while there
    // is none (no photo, or a pasted one).
    QString currentFile;
    QMenu* recentFilesMenu;
    QToolBar* editToolBar;
    QAction* openAct;
    QAction* recentFileActs[MaxRecentFiles];
    QAction* clearRecentAct;
    QAction* closeAct;
    QAction* exitAct;
    QAction* undoAct;
    QAction* redoAct;
    QAction* copyAct;
    QAction* pasteAct;

public slots:
    void open();
    bool closeImage();
    void copyToClipboard();
    void openFromClipboard();
    void openRecentFile();
    void clearRecentFilesList();

public:
    // ==== Files: reading and saving photos, mask files (mainwindow_files.cpp)
    // How saveFile writes a JPEG: encoded whole at the quality given, or
    // keeping every unchanged MCU of the JPEG file the photo came from where
    // that applies (JpegPatchWriter), encoded whole otherwise.
    enum class JpegAreas { EncodeAll, KeepUnchanged };

    void loadFile(const QString& fileName);
    void installImage(QImage* image);
    bool saveFile(const QString& fileName, int quality, JpegAreas areas = JpegAreas::EncodeAll);

    bool wasIndexed8;
    // The photo was read with 16 bits per channel: the window edits and saves
    // it with 8, and says so when it opens and saves it.
    bool openedAtFullDepth;
    PhotoMetadata exifCopy;
    // The file the photo was read from, as it was then; after a save that
    // kept unchanged MCUs, the file that save wrote. Null for a pasted photo.
    PhotoSource photoSource;
    QualityDlg* qualityDlg;
    QAction* saveAct;
    QAction* saveAsAct;
    QAction* loadMaskAct;
    QAction* saveMaskAct;

public slots:
    bool save();
    bool saveAs();
    void saveMask();
    void loadMask();

public:
    // ==== View: zoom and View Original (mainwindow_view.cpp)
    void centerView();

    QToolBar* viewToolBar;
    QAction* zoomInAct;
    QAction* zoomOutAct;
    QAction* normalSizeAct;
    QAction* zoomToFitAct;
    QToolButton* viewOriginalButton;
    // Set by Zoom to Fit, cleared by any other zoom: while set, the photo is
    // fitted again whenever the view changes its size (the window being
    // maximised by the window manager after start-up, tool bars appearing).
    bool fitToWindow;

public slots:
    void zoomIn();
    void zoomOut();
    void normalSize();
    void zoomToFit();
    void viewOriginal();
    void hideOriginal();
    void zoomFactorChanged(float zoomFactor);
    void ensureVisible(QPoint pos, QPoint globalPos);

public:
    // ==== Tools and modes (mainwindow_tools.cpp)
    MarkerTool* markerTool;
    LineTool* lineTool;
    MagicWandTool* magicWandTool;
    LassoTool* lassoTool;
    PolygonalLassoTool* polygonalLassoTool;
    HealTool* healTool;
    SliderSpinBox* markerSizeBox;
    SliderSpinBox* toleranceBox;
    QToolBar* toolsToolBar;
    QToolBar* modeToolBar;
    QToolBar* markerToolBar;
    QToolBar* magicWandToolBar;
    QActionGroup* toolGroup;
    QActionGroup* modeGroup;
    QAction* markerAct;
    QAction* healAct;
    QAction* lassoAct;
    QAction* polygonAct;
    QAction* magicWandAct;
    QAction* eraserAct;
    QAction* lineAct;
    QAction* clearLinesAct;
    QAction* maskAct;
    QAction* donorAct;

public slots:
    void increaseMarkerSize();
    void decreaseMarkerSize();
    void setMarker();
    void setHeal();
    void setLine();
    void setMagicWand();
    void setLasso();
    void setPolygon();
    void setEraser();
    void setMaskMode();
    void setDonorMode();
    void toolChanged(AbstractTool* tool);

public:
    // ==== Fill job (mainwindow_fill.cpp). vellifyProc() is the only function
    // that runs on the fill worker thread: it reads fillInput, writes fillOutput
    // and the two progress words, and touches no widget.
    void vellifyProc();
    bool fillRunning() const;

    QToolBar* vellifyToolBar;
    QAction* vellifyAct;
    QAction* tryAnotherFillAct;
    QAction* clearSelectionAct;
    QProgressDialog* progressDialog;
    QTimer* progressTimer;
    // The three words shared with the worker are atomics.
    std::atomic<bool> cancelRequested;
    std::atomic<int> levelsDone;
    std::atomic<int> levelProgress;
    ImageChangeCommand* pendingImageChange;
    // The variant of the run in progress, of the last fill made and that
    // fill's step in the history (only compared, never used: it may be gone).
    int pendingVariant;
    int fillVariant;
    const QUndoCommand* lastFill;
    bool workerRunning;
    FillInput fillInput;
    FillOutput fillOutput;
    // Set by the worker (release) once fillOutput is complete; read with
    // acquire before the GUI thread touches fillOutput (see vellifyFinished()).
    std::atomic<bool> fillOutputReady;
    // Each finished level of the run, for the view of it (see LevelPreview).
    LevelPreview levelPreview;
    // What the worker makes a heal's input from, set before the run.
    struct HealJob {
        QImage photo;
        HealTool::Stroke stroke;
        QImage userDonor; // null: the default donor area around the stroke
        FillRunOptions options;
    };
    // The run in progress is a heal of healJob, started on the photo of
    // healRevision. previewRect: the photo rectangle its pictures cover.
    bool healing;
    HealJob healJob;
    quint64 healRevision;
    QRect previewRect;
    QTimer* healDialogTimer;
    // The last fill made was a heal, of lastHeal.
    bool lastFillWasHeal;
    HealTool::Stroke lastHeal;

public slots:
    void vellify();
    void tryAnotherFill();
    // Heals the healing brush's first waiting stroke unless a run goes.
    void healNextStroke();
    void vellifyFinished();
    void cancel();
    void updateProgress();

public:
    // ==== Selection: grow and shrink (mainwindow_selection.cpp)
    // Pixels of the last grow or shrink, 1 to 100: offered next time.
    int selectionPixels;
    QAction* growSelectionAct;
    QAction* shrinkSelectionAct;

public slots:
    void growSelection();
    void shrinkSelection();

public:
    // ==== Help: help bar, About, Welcome, Help (mainwindow_help.cpp)
    void createHelpDock();

    QDockWidget* helpDock;
    HelpBarLabel* helpLabel;
    QToolBar* helpToolBar;
    AboutDlg* aboutDlg;
    WelcomeDlg* welcomeDlg;
    QAction* aboutAct;
    QAction* showHelpBarAct;
    QAction* welcomeAct;
    QAction* helpAct;

public slots:
    void updateHelp();
    void about();
    void help();
    void welcome();
    void showHidetoggled(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shared by the concerns (mainwindow.cpp).
    QAction* makeAction(const QString& text, const QString& statusTip);
    QToolBar* addTopToolBar(const QString& title);
    QToolBar* addLeftToolBar();
    static void showOverflowButton(QToolBar* toolBar, const QString& icon);
    void keepMinimumScreenSize();
    static void nameToolButton(QToolBar* toolBar, QAction* action, const QString& objectName);
    static QIcon iconWithDisabled(const QString& normal, const QString& disabled);
    void runStepsWhenShown();

    QVector<std::function<void()>> stepsWhenShown;

    // Preferences
    void createPreferencesActions();
    void addPreferencesToEditMenu();

    // Document
    void createDocumentActions();
    void addOpenToFileMenu();
    void addRecentFilesAndCloseToFileMenu();
    void addHistoryAndClipboardToEditMenu();
    void addOpenToFileToolBar();
    void createEditToolBar();
    void updateDocumentActions(bool hasImage);

    // Files
    bool writePhoto(const QImage& photo, const QString& fileName, int quality, JpegAreas areas, QString* whyNot);
    bool keepingApplies(const QString& fileName);
    void createFileActions();
    void addSaveToFileMenu();
    void addMasksToEditMenu();
    void addSaveAsToFileToolBar();
    void updateFileActions(bool hasImage);

    // View
    void createViewActions();
    void addZoomToViewMenu();
    void addViewOriginalToFileToolBar();
    void createViewToolBar();
    void updateViewActions(bool hasImage);
    void keepFitted();

    // Tools and modes
    void createTools();
    void createToolControls();
    void createToolActions();
    void createToolOptionBars();
    void createToolAndModeBars();
    void updateToolBars(bool hasImage);
    // The marker and the healing brush share the marker size.
    bool usesMarkerSize(const AbstractTool* tool) const;

    // Fill job
    void createProgressDialog();
    void createFillActions();
    void addFillToEditMenu();
    void createVellifyToolBar();
    void updateFillActions();
    void updateTryAnotherFillAction();
    // Starts a fill run of the selection; false when none could start.
    bool startFill(int variant);
    // Starts a heal of stroke; false when none could start.
    bool startHeal(const HealTool::Stroke& stroke, int variant);
    // Starts the worker on fillInput (or, for a heal, healJob).
    void startWorker(int variant, int progressMaximum);
    FillRunOptions runOptions() const;
    void showHealProgress();
    void finishHeal(const FillOutput& output);
    void showLevelPreview();
    QImage previewOverlay(const LevelPreview::Picture& picture) const;
    bool isHoleForPreview(int x, int y) const;
    void moveProgressDialogAside();
    void holdOffInputWhileFinishing();
    void resumeInput();
    void takeBackKeyboard();

    // Selection
    void createSelectionActions();
    void addSelectionToEditMenu();
    void updateSelectionActions();
    // The pixels the user asks for, 0 when cancelled.
    int askSelectionPixels(const QString& title, const QString& label);
    static int storedSelectionPixels(int value);

    // Help
    void createHelpActions();
    void restoreHelpBar(bool shown);
    void fillHelpMenu();
    void createHelpToolBar();
};
