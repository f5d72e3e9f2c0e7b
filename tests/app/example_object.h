#pragma once
// A small PTE object text, written for the tests from the format: one top-level object, a child
// line, the three speed lines, one key point block timed from the slide's beginning.

#include <QString>
#include <QStringList>

namespace tramoline::test {

inline QString ExampleObject(int firstTime = 1500)
{
    const QStringList lines = {"[PicturesToExe-Objects]",
                               "object Image1:Image",
                               "  Name=Image1",
                               "  FileName=photo.jpg",
                               "  PanSpeed=1;" + QString::number(firstTime) + ";0;0;",
                               "  ZoomSpeed=1;" + QString::number(firstTime) + ";0;0;",
                               "  RotateSpeed=1;" + QString::number(firstTime) + ";0;0;",
                               "  object KeyPoint1:KeyPoint",
                               "    Time=" + QString::number(firstTime),
                               "    Origin=SlideBegin",
                               "    Opacity=100",
                               "    Angle=0",
                               "    ScaleX=100",
                               "    ScaleY=100",
                               "    Position=0,0",
                               "    CenterPos=0,0",
                               "    AngleX=0",
                               "    AngleY=0",
                               "    ZPos=0",
                               "  end",
                               "  ReplaceWith=",
                               "end"};
    return lines.join("\r\n") + "\r\n";
}

}  // namespace tramoline::test
