#include "platform/report/formato.h"

#include <QDateTime>
#include <gtest/gtest.h>

using report::formatarDataHora;
using report::formatarNumero;
using report::formatarValor;

namespace {

struct CasoNumero {
    double valor;
    const char* formato;
    const char* esperado;
};

TEST(Formato, NumerosEmNotacaoBrasileira)
{
    const CasoNumero casos[] = {
        {1234567.891, "###,###,##0.00", "1.234.567,89"},
        {0, "###,###,##0.00", "0,00"},
        {-1234.5, "###,###,##0.00", "-1.234,50"},
        {0.125, "##0.00", "0,13"}, // half away from zero
        {2.675, "0.00", "2,68"},   // on the decimal form, not the binary one
        {-2.675, "0.00", "-2,68"},
        {-0.001, "0.00", "0,00"},          // no minus sign on a zero
        {999.995, "#,##0.00", "1.000,00"}, // the carry runs through the thousands
        {123, "0####", "00123"},
        {123456, "0####", "123456"},
        {5, "0#", "05"},
        {42, "000", "042"},
        {0, "#", ""},
        {1.5, "0.0#", "1,5"},
        {1.256, "0.0#", "1,26"},
        {1234.56789, "###,###,##0.00000", "1.234,56789"},
        {12345678, "00000-000", "12345-678"},
        {0.1234, "0.00%", "12,34%"},
        {1234.5, "Currency", "R$ 1.234,50"},
        {1234.5, "Standard", "1.234,50"},
        {-5, "0.00;(0.00)", "(5,00)"},
        {0, "0.00;(0.00);\"zero\"", "zero"},
        {1234.5, "", "1234,5"},
        {0.1 + 0.2, "", "0,3"},
    };
    for (const CasoNumero& c : casos)
        EXPECT_EQ(formatarNumero(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado))
            << c.valor << " with " << c.formato;
}

TEST(Formato, DatasEHoras)
{
    const QDateTime m(QDate(2024, 3, 5), QTime(14, 7, 9));
    const struct {
        const char* formato;
        const char* esperado;
    } casos[] = {
        {"dd/MM/yyyy", "05/03/2024"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"hh:mm", "14:07"},
        {"H:mm", "14:07"},
        {"hh:mm:ss", "14:07:09"},
        {"hh:nn", "14:07"},
        {"yyyymmdd", "20240305"},
        {"dd \"de\" mmmm \"de\" yyyy", "05 de março de 2024"},
        {"dddd", "terça-feira"},
        {"Short Date", "05/03/2024"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formatarDataHora(m, QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado))
            << c.formato;
}

TEST(Formato, ValoresDoBancoPeloTipo)
{
    const struct {
        QVariant valor;
        const char* formato;
        const char* esperado;
    } casos[] = {
        {QVariant(), "###,###,##0.00", ""}, // Null prints nothing
        {QVariant(1500.0), "###,###,##0.00", "1.500,00"},
        {QVariant(qlonglong(77)), "0####", "00077"},
        {QVariant(QStringLiteral("0830")), "", "0830"},      // text stays text
        {QVariant(QStringLiteral("123")), "0####", "00123"}, // numeric text takes the pattern
        {QVariant(QStringLiteral("A-12")), "0####", "A-12"}, // other text shows as read
        {QVariant(QStringLiteral("2024-03-05")), "dd/MM/yyyy", "05/03/2024"},
        {QVariant(QStringLiteral("2024-03-05")), "", "05/03/2024"}, // stored dates print as dates
        {QVariant(QStringLiteral("2024-03-05 08:30:00")), "", "05/03/2024 08:30:00"},
        {QVariant(QDate(2024, 12, 31)), "", "31/12/2024"},
        {QVariant(QStringLiteral("Não é data")), "dd/MM/yyyy", "Não é data"},
        {QVariant(true), "", "Verdadeiro"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formatarValor(db::Valor(c.valor), QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString() << " with " << c.formato;
}

} // namespace
