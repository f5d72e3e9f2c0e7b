// The headers every core test parses, compiled once.
#include <QtCore>
#include <QtGui>
#include <QtTest>
