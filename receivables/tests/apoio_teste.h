#pragma once
// Fixture of the receivables tests: the database at the program's version, a main
// window whose operating unit the test sets (7, or the branch -2), a fixed working
// date, and writers of the rows the routines read.
#include "schema/fixture/basedados_teste.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>

namespace ui::teste {
class JanelaPrincipalTeste;
}
namespace schema::teste {
class ConexaoVigiada;
}

namespace contas::teste {

// Called before each statement that goes through goConexao->executar, with the real
// connection (what another workstation would do at that moment is written there).
using AntesDeExecutar = std::function<void(const QString& sql, db::Conexao& real)>;

inline const QString kTelaReceber = QStringLiteral("Contas a Receber - Lançamentos");
inline const QString kTelaBaixas = QStringLiteral("Contas a Receber - Baixas");

class BaseContas : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override;
    void TearDown() override;

    void sql(const QString& texto, const QVariantList& parametros = {});
    double numero(const QString& consulta, const QVariantList& parametros = {});
    QString texto(const QString& consulta, const QVariantList& parametros = {});
    int contar(const QString& consulta, const QVariantList& parametros = {});
    // A statement straight on the file, past the engine (triggers that make a write fail).
    void sqlDireto(const QString& texto);
    // Makes every insert into the table fail with a database error.
    void falharInsercoes(const QString& tabela);

    void antesDeExecutar(AntesDeExecutar f);
    void definirUnidade(long unidade);
    QString rodape() const;

    void pessoa(long id, const QString& nome);
    // An open title (no settlement) written straight, as other subsystems write them.
    void titulo(long id, long senso, double valor, const QDate& vencimento, long situacao = 5, long unidade = 7,
                long pessoa = 100);

    static QDate dia(int d, int m, int a = 2015) { return QDate(a, m, d); }

private:
    ui::teste::JanelaPrincipalTeste* janela_ = nullptr;
    schema::teste::ConexaoVigiada* vigiada_ = nullptr;
};

} // namespace contas::teste
