// Version 85: screen rows for the production registers (processes, stages, costs and expenses),
// so that groups other than the administrators' can be granted them, and the engineering screen's
// row under its form's whole name; and the blank observations of productions stored as '.', once
// here instead of on every opening of the production screen.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

bool telaDoFormularioExiste(ContextoPasso& c, const QString& nomeForm)
{
    db::Recordset rs =
        c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = ?"), {nomeForm});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

// The next number after the highest: the rows are found by their form's name.
int proximaTela(ContextoPasso& c)
{
    db::Recordset rs = c.conexao().consultar(QStringLiteral("SELECT MAX(TelaID) FROM Tela"));
    return (rs.eof() || rs.campo(0).isNull() ? 0 : int(rs.campo(0).toLongLong())) + 1;
}

void msVersao85(ContextoPasso& c)
{
    const struct {
        const char* nomeForm;
        const char* descricao;
    } telas[] = {
        {"frmProducaoProcesso", "Movimentos --> Engenharia de Produção --> Processos de Produção"},
        {"frmProducaoEtapa", "Movimentos --> Engenharia de Produção --> Etapas de Produção"},
        {"frmProducaoCusto", "Movimentos --> Custos e Despesas de Produção"},
    };
    for (const auto& t : telas) {
        const QString nome = QString::fromLatin1(t.nomeForm);
        if (telaDoFormularioExiste(c, nome)) continue;
        c.sql(sqlInserirTela(proximaTela(c), QString::fromUtf8(t.descricao), nome));
    }
    // The engineering screen's row carried its form's name cut to 20 letters.
    c.sql(QStringLiteral("UPDATE Tela SET NomeForm = 'frmProducaoEngenharia' WHERE TelaID = 156 AND NomeForm = "
                         "'frmProducaoEngenhari'"));
    c.sql(QStringLiteral("UPDATE Producao SET Observacao = '.' WHERE Observacao IS NULL"));
}

} // namespace

FuncaoPasso passos85(int versao) { return versao == 85 ? msVersao85 : nullptr; }

} // namespace schema
