// The headers every widget test parses, compiled once.
#include <QtCore>
#include <QtGui>
#include <QtTest>
#include <QtWidgets>
