#pragma once

#include "fillengine.h"
#include "photometadata.h"

#include <QMainWindow>

#include <atomic>

class AboutDlg;
class AbstractTool;
class DraggableScrollArea;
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
class QLabel;
class QMenu;
class QProgressDialog;
class QTimer;
class QToolBar;
class QToolButton;
class ScribbleArea;
class SettingsDlg;
class SliderSpinBox;
class WelcomeDlg;

// The single top-level window and the hub every subsystem plugs into. Its
// implementation is split by concern: construction, actions and tool switching
// (mainwindow.cpp), the document lifecycle (mainwindow_document.cpp), zoom and
// View Original (mainwindow_zoom.cpp), the help bar (mainwindow_help.cpp),
// reading and writing files (imageio/mainwindow_files.cpp) and the fill job
// (fill/mainwindow_fill.cpp).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    enum { MaxRecentFiles = 5 };

    MainWindow();
    ~MainWindow() override;

    // ---- Start-up and settings
    void readSettings();
    void writeSettings();

    // ---- Construction and enable rules
    void createActions();
    void createHelpDock();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void updateActions();

    // ---- Document lifecycle
    void setCurrentFile(const QString& fileName);
    bool maybeSave();
    void updateRecentFileActions();

    // ---- Reading and writing files
    void loadFile(const QString& fileName);
    void installImage(QImage* image);
    bool saveFile(const QString& fileName, int quality);

    // ---- Zoom
    void centerView();

    // ---- Fill job. vellifyProc() is the only function that runs on the fill
    // worker thread: it reads fillInput, writes fillOutput and the two progress
    // words, and touches no widget.
    void vellifyProc();
    bool fillRunning() const;

    // ---- Errors
    void showError(const QString& text);

    // Preferences
    int defaultQuality;
    bool autoAdjustMarkerSize;
    QString locale;
    bool debugTiming;

    // Fill job state: the three words shared with the worker are atomics.
    std::atomic<bool> cancelRequested;
    int levelCount;
    std::atomic<int> levelsDone;
    std::atomic<int> levelProgress;

    // Dialogs
    AboutDlg* aboutDlg;
    SettingsDlg* settingsDlg;
    QProgressDialog* progressDialog;
    QualityDlg* qualityDlg;
    WelcomeDlg* welcomeDlg;

    // Tools
    MarkerTool* markerTool;
    LineTool* lineTool;
    MagicWandTool* magicWandTool;
    LassoTool* lassoTool;
    PolygonalLassoTool* polygonalLassoTool;

    // Progress
    QTimer* progressTimer;

    // Help
    QDockWidget* helpDock;
    QLabel* helpLabel;

    // Controls
    SliderSpinBox* markerSizeBox;
    SliderSpinBox* toleranceBox;

    // View
    DraggableScrollArea* scrollArea;
    ScribbleArea* canvas;

    // Document
    bool wasIndexed8;
    PhotoMetadata exifCopy;

    // Status
    QLabel* statusLabel;

    // Fill job
    ImageChangeCommand* pendingImageChange;
    bool workerRunning;
    FillInput fillInput;
    FillOutput fillOutput;
    // Set by the worker (release) once fillOutput is complete; read with
    // acquire before the GUI thread touches fillOutput.
    std::atomic<bool> fillOutputReady;

    // Menus
    QMenu* fileMenu;
    QMenu* recentFilesMenu;
    QMenu* editMenu;
    QMenu* viewMenu;
    QMenu* helpMenu;

    // Tool bars
    QToolBar* fileToolBar;
    QToolBar* editToolBar;
    QToolBar* viewToolBar;
    QToolBar* helpToolBar;
    QToolBar* vellifyToolBar;
    QToolBar* modeToolBar;
    QToolBar* toolsToolBar;
    QToolBar* markerToolBar;
    QToolBar* magicWandToolBar;

    // Action groups
    QActionGroup* toolGroup;
    QActionGroup* modeGroup;

    // Actions
    QAction* openAct;
    QAction* saveMaskAct;
    QAction* loadMaskAct;
    QAction* saveAct;
    QAction* saveAsAct;
    QAction* closeAct;
    QAction* exitAct;
    QAction* copyAct;
    QAction* pasteAct;
    QAction* recentFileActs[MaxRecentFiles];
    QAction* clearRecentAct;
    QAction* undoAct;
    QAction* redoAct;
    QAction* preferencesAct;
    QAction* clearSelectionAct;
    QAction* vellifyAct;
    QAction* zoomInAct;
    QAction* normalSizeAct;
    QAction* zoomOutAct;
    QAction* zoomToFitAct;
    QAction* aboutAct;
    QAction* helpAct;
    QAction* welcomeAct;
    QAction* eraserAct;
    QAction* maskAct;
    QAction* donorAct;
    QAction* markerAct;
    QAction* lineAct;
    QAction* clearLinesAct;
    QAction* magicWandAct;
    QAction* lassoAct;
    QAction* polygonAct;
    QAction* showHelpBarAct;
    QToolButton* viewOriginalButton;

public slots:
    // Document lifecycle
    void open();
    bool closeImage();
    void copyToClipboard();
    void openFromClipboard();
    void openRecentFile();
    void clearRecentFilesList();

    // Writing files
    bool save();
    bool saveAs();
    void saveMask();
    void loadMask();

    // Zoom and View Original
    void zoomIn();
    void zoomOut();
    void normalSize();
    void zoomToFit();
    void viewOriginal();
    void hideOriginal();
    void zoomFactorChanged(float zoomFactor);
    void ensureVisible(QPoint pos, QPoint globalPos);

    // Help bar
    void updateHelp();

    // Fill job
    void vellify();
    void vellifyFinished();
    void cancel();
    void updateProgress();

    // Preferences
    void settings();

    // Window, tools and modes
    void about();
    void help();
    void welcome();
    void increaseMarkerSize();
    void decreaseMarkerSize();
    void setMarker();
    void setLine();
    void setMagicWand();
    void setLasso();
    void setPolygon();
    void setEraser();
    void setMaskMode();
    void setDonorMode();
    void toolChanged(AbstractTool* tool);
    void showHidetoggled(bool checked);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* makeAction(const QString& text, const QString& statusTip, const char* slot);
    QToolBar* makeToolBar(const QString& title);
    void nameToolButton(QToolBar* toolBar, QAction* action, const QString& objectName);
    void holdOffInput(bool finishing);
};
