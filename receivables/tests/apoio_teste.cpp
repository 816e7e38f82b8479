#include "apoio_teste.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/conexao_vigiada.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QFile>
#include <sqlite3.h>

namespace contas::teste {

void BaseContas::SetUp()
{
    TesteComBaseDados::SetUp();
    // The wrapper takes ownership of the real connection and then becomes the global one. vigiada_
    // is a plain pointer to it, kept for the hook and for TearDown.
    auto vigiada = std::make_unique<schema::teste::ConexaoVigiada>(std::move(goConexao));
    vigiada_ = vigiada.get();
    goConexao = std::move(vigiada);
    janela_ = new ui::teste::JanelaPrincipalTeste;
    ui::definirServicos(janela_);
    gdtDataTrabalho = dia(10, 3);
    glSistemaID = 3;
    // The branch -2 and the parties of the tests.
    pessoa(-2, QStringLiteral("Filial Goiânia"));
    sql(QStringLiteral("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID) VALUES (-2)"));
    pessoa(100, QStringLiteral("Comércio São Paulo Ltda"));
    pessoa(101, QStringLiteral("Distribuidora Goiânia"));
}

void BaseContas::TearDown()
{
    // The services are detached before the window is deleted, so they never point to a destroyed
    // object.
    ui::definirServicos(nullptr);
    delete janela_;
    janela_ = nullptr;
    // The real connection goes back to the global before the base TearDown, and the assignment
    // destroys the wrapper. If a test put another connection there, the pointers differ and
    // vigiada_ is not touched.
    if (vigiada_ && goConexao.get() == vigiada_) goConexao = vigiada_->devolver();
    vigiada_ = nullptr;
    TesteComBaseDados::TearDown();
}

void BaseContas::sql(const QString& t, const QVariantList& p) { goConexao->executar(t, p); }

double BaseContas::numero(const QString& c, const QVariantList& p)
{
    return gfTratarNuloNumero(schema::teste::celula(*goConexao, c, p));
}

QString BaseContas::texto(const QString& c, const QVariantList& p) { return schema::teste::texto(*goConexao, c, p); }

int BaseContas::contar(const QString& c, const QVariantList& p) { return int(schema::teste::numero(*goConexao, c, p)); }

void BaseContas::sqlDireto(const QString& t)
{
    sqlite3* bd = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base().arquivo()).constData(), &bd), SQLITE_OK);
    char* erro = nullptr;
    const int r = sqlite3_exec(bd, t.toUtf8().constData(), nullptr, nullptr, &erro);
    // The error text is copied before sqlite3_free releases it, and the result is asserted after
    // the close, so a failing statement does not leave the file open.
    const QString descricao = erro ? QString::fromUtf8(erro) : QString();
    sqlite3_free(erro);
    sqlite3_close(bd);
    ASSERT_EQ(r, SQLITE_OK) << descricao.toStdString();
}

void BaseContas::falharInsercoes(const QString& tabela)
{
    // The trigger stays in the database, so from here on each insert into the table aborts until
    // the trigger is dropped.
    sqlDireto(QStringLiteral("CREATE TRIGGER falha_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'falha de teste'); END")
                  .arg(tabela));
}

void BaseContas::antesDeExecutar(AntesDeExecutar f) { vigiada_->antes = std::move(f); }

void BaseContas::definirUnidade(long unidade) { janela_->unidade = unidade; }
QString BaseContas::rodape() const { return janela_->rodape; }

void BaseContas::pessoa(long id, const QString& nome)
{
    schema::teste::inserirPessoa(*goConexao,
                                 {.id = id, .nome = nome, .cpfCnpj = QString::number(11222333000100LL + id)});
}

void BaseContas::titulo(long id, long senso, double valor, const QDate& vencimento, long situacao, long unidade,
                        long pessoa)
{
    // The balance starts equal to the value, so the title is fully open. The number comes from the
    // id, as in DOC-1 for title 1, and the issue date is always 1 March.
    sql(QStringLiteral("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, PessoaID, PlanoContaID, "
                       "TipoLancamentoID, NumeroDocumento, Descricao, DataEmissao, DataVencimento, ValorOriginal, "
                       "ValorOriginalSaldo, UnidadeOperacionalID, CentroCustoID) "
                       "VALUES (?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?, 1)"),
        {qlonglong(id), qlonglong(senso), qlonglong(situacao), qlonglong(pessoa), QStringLiteral("DOC-%1").arg(id),
         QStringLiteral("Título %1").arg(id), dia(1, 3), vencimento, valor, valor, qlonglong(unidade)});
}

} // namespace contas::teste
