/*
 * Builds a raised frame with a caption and a path label side by side; both labels are children of
 * the frame, so deleting it deletes them.
 */
#include "Pathpanel.h"

#include "Namedctl.h"
#include "Valuelabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace vz {

TPathPanel MakePathPanel(QWidget* parent, const QString& caption, const char* pathName)
{
    TPathPanel p;
    p.Panel = MakeControl<QFrame>(parent, "Panel1");
    p.Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p.Caption = Named(new QLabel(caption, p.Panel), "Label1");
    p.Path = MakeControl<TValueLabel>(p.Panel, pathName);
    auto* lay = new QHBoxLayout(p.Panel);
    lay->addWidget(p.Caption);
    // Stretch 1 gives the path all the width the caption leaves.
    lay->addWidget(p.Path, 1);
    return p;
}

} // namespace vz
