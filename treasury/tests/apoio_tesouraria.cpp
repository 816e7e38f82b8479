#include "treasury/tests/apoio_tesouraria.h"

#include "common/globais.h"
#include "platform/db/erro.h"

namespace tesouraria::teste {

int ConexaoComFalha::executar(const QString& sql, const QVariantList& p)
{
    if (!falharEm.isEmpty() && sql.contains(falharEm)) {
        falharEm.clear();
        throw db::ErroBD(db::TipoErro::Integridade, QStringLiteral("Falha simulada do banco de dados."));
    }
    executadas << sql;
    return real_->executar(sql, p);
}

void TesteTesouraria::SetUp()
{
    TesteComBaseDados::SetUp();
    ui::definirServicos(&janela);
}

void TesteTesouraria::TearDown()
{
    if (falha_) {
        goConexao = falha_->devolver();
        falha_ = nullptr;
    }
    ui::definirServicos(nullptr);
    TesteComBaseDados::TearDown();
}

void TesteTesouraria::sql(const QString& comando, const QVariantList& p) { conexao().executar(comando, p); }

double TesteTesouraria::numero(const QString& consulta, const QVariantList& p)
{
    db::Recordset rs = conexao().consultar(consulta, p);
    return rs.eof() ? 0 : rs.campo(0).toDouble();
}

QString TesteTesouraria::texto(const QString& consulta, const QVariantList& p)
{
    db::Recordset rs = conexao().consultar(consulta, p);
    return rs.eof() ? QString() : rs.campo(0).toString();
}

ConexaoComFalha& TesteTesouraria::falharNaInstrucao(const QString& trecho)
{
    if (!falha_) {
        auto c = std::make_unique<ConexaoComFalha>(std::move(goConexao));
        falha_ = c.get();
        goConexao = std::move(c);
    }
    falha_->falharEm = trecho;
    return *falha_;
}

void TesteTesouraria::esperarErroBanco()
{
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
}

} // namespace tesouraria::teste
