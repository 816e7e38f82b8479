#pragma once
// Fixture of the stock, balance and commission tests: the database at the program's
// version, a main window whose operating unit and menus the test sets, and small writers.
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"

#include <QHash>
#include <QString>
#include <QVariantList>

namespace calc::teste {

class BaseMovimentos : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override;
    void TearDown() override;

    void sql(const QString& texto, const QVariantList& parametros = {});
    double numero(const QString& consulta, const QVariantList& parametros = {});
    QString texto(const QString& consulta, const QVariantList& parametros = {});

    void definirUnidade(long unidade);
    void definirMenuVisivel(const QString& menu, bool visivel);
    QString rodape() const;

    // Writers of the rows the routines read, with the unit given (7 by default).
    void produto(long id, bool controla = true, double minima = 0, double maxima = 0);
    void natureza(long id, int senso, int influencia = 1, int controleTerceiro = 0, int controleInd = 0);
    void pessoa(long id, int tipoPessoa = 2, const QString& nome = {});
    void transacao(long id, const QString& data, int senso, long natureza, long unidade = 7, long pessoa = 0,
                   int unificadora = 0);
    void linha(long id, long transacao, long produto, double quantidade, long grade = 0, long natureza = 0,
               long unidade = 7);

private:
    ui::teste::JanelaPrincipalTeste* janela_ = nullptr;
};

} // namespace calc::teste
