// The help bar: the next thing to do, by photo, selection and current tool.

#include "mainwindow.h"

#include "lassotool.h"
#include "linetool.h"
#include "magicwandtool.h"
#include "markertool.h"
#include "polygonallassotool.h"
#include "scribblearea.h"
#include "vendorsite.h"

#include <QLabel>

namespace {

QString linkStart(const QString& page)
{
    return QStringLiteral("<a href='") + vendorPage(page) + QStringLiteral("' style='color: #307AD3;'>");
}

}

void MainWindow::updateHelp()
{
    const QRect& mask = canvas->maskRect;
    const bool hasSelection = mask.left() <= mask.right() && mask.top() <= mask.bottom();
    const AbstractTool* tool = canvas->tool;

    QString text;
    if (!canvas->image) {
        text = tr("Open image.");
    } else if (hasSelection) {
        text = QStringLiteral("<p>")
            + tr("Donor area (Green) allows you to control which pixels are used to fill the selection area. ")
            + linkStart(QStringLiteral("/vellify-how-to-change-donor-area.html")) + tr("Read the tutorial")
            + QStringLiteral("</a></p>");
    } else if (tool == markerTool && canvas->eraser == 1) {
        text = tr("Erase the unwanted selection.");
    } else if (tool == markerTool) {
        text = tr("Select the unwanted object by simply painting over it.");
    } else if (tool == lassoTool) {
        text = QStringLiteral("<p>")
            + tr("The Lasso Tool is easy to use and understand.<br>You simply drag a freehand selection around the "
                 "object or area you want to select, similar to the way you would outline something on a piece of "
                 "paper with a pencil.")
            + QStringLiteral("</p>");
    } else if (tool == polygonalLassoTool) {
        text = tr("Polygonal Lasso tool allows to creates polygonal selection.");
    } else if (tool == magicWandTool) {
        text = QStringLiteral("<p>")
            + tr("The Magic Wand tool automatically selects an area based on color values and the tolerance setting.")
            + QStringLiteral("<br>")
            + tr("Tolerance determines the range of colors that will be selected when you click on the initial "
                 "point.<br>The higher the tolerance, the larger the resulting selection.")
            + QStringLiteral("</p>");
    } else if (tool == lineTool) {
        text = QStringLiteral("<p>")
            + tr("The Guide Lines tool is for those complicated images where the object you want to remove has two "
                 "different kinds of background. ")
            + linkStart(QStringLiteral("/vellify-how-to-use-guide-lines.html")) + tr("Read the tutorial")
            + QStringLiteral("</a></p>");
    } else {
        return;
    }
    helpLabel->setText(text);
}
