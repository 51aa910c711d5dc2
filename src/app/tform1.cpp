#include "app/tform1.h"

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tolmere Voxtrellis-New"));
}

TForm1::~TForm1() = default;
