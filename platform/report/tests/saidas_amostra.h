/*
 * Prepares the same landscape report and two data rows before each output test, plus a temporary
 * folder for the files written. SetUpTestSuite runs once, ahead of the first SetUp, which then
 * fills r and dados. A test may append rows before it passes dados to r.gerar.
 */
#pragma once
// The landscape report of the output tests, with two rows of accented names.
#include "platform/report/relatorio.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "apoio.h"

namespace report::teste {

class SaidasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }

    void SetUp() override
    {
        r.titulo = QStringLiteral("Relatório de Ocorrências");
        r.orientacao = Orientacao::Paisagem;
        r.cabecalhoPagina().altura = 600;
        r.cabecalhoPagina().rotulo(QStringLiteral("lblTitulo"), {0, 0, 8000, 300}, QStringLiteral("Relatório de Ocorrências"));
        r.cabecalhoPagina().especial(QStringLiteral("lblPagina"), {10000, 0, 3000, 250}, Especial::PaginaDeTotal,
                                     QStringLiteral("Página %p de %P"));
        // Drawn at 550 so that it stays inside the 600 twips of the page header.
        r.cabecalhoPagina().linha(QStringLiteral("linTopo"), {0, 550}, {13900, 550});
        r.detalhe().altura = 250;
        r.detalhe().campo(QStringLiteral("txtNome"), {0, 0, 4000, 250}, QStringLiteral("Nome"));
        r.detalhe().campo(QStringLiteral("txtData"), {4500, 0, 1500, 250}, QStringLiteral("Data"), QStringLiteral("dd/MM/yyyy"));
        r.detalhe()
            .campo(QStringLiteral("txtValor"), {7000, 0, 2000, 250}, QStringLiteral("Valor"), QStringLiteral("###,###,##0.00"))
            .alinhado(Alinhamento::Direita);
        dados = Dados({QStringLiteral("Nome"), QStringLiteral("Data"), QStringLiteral("Valor")});
        // The & and < > show whether an output escapes its text; 1234.5 needs both a thousands
        // separator and a padded decimal, as in 1.234,50.
        dados.acrescentar({QStringLiteral("João & <Filhos>"), QStringLiteral("2024-03-05"), 1234.5});
        dados.acrescentar({QStringLiteral("Maria Antônia"), QStringLiteral("2024-03-06"), 10.0});
    }

    Relatorio r;
    Dados dados;
    // Deleted with the fixture, which gtest builds anew for each test.
    QTemporaryDir pasta;
};

} // namespace report::teste
