// Version 84: screen rows of their own for the production and stock register book and the
// monthly ICMS assessment, so that each group's access to them can be granted.
#include "schema/passos.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao84(ContextoPasso& c)
{
    const struct {
        int id;
        const char* descricao;
        const char* form;
    } telas[] = {
        {200, "Relatórios -> Industriais -> Registro de controle de Produção e Estoque", "frmRegistroProducao"},
        {201, "Pesquisa -> Apuração Mensal de ICMS", "frmApICMS"},
    };
    for (const auto& t : telas) {
        db::Recordset rs = c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE TelaID = ?"), {t.id});
        if (!rs.eof() && rs.campo(0).toLongLong() > 0) continue;
        c.sql(sqlInserirTela(t.id, QString::fromUtf8(t.descricao), QString::fromLatin1(t.form)));
    }
}

} // namespace

FuncaoPasso passos84(int versao) { return versao == 84 ? msVersao84 : nullptr; }

} // namespace schema
