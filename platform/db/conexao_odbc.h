#pragma once
// The server database engines (SQL Server, Oracle, an ODBC data source) through
// unixODBC. Statements go to the server as written: the literal builders already
// write each server's forms.
#include "platform/db/conexao.h"

namespace db {

class ConexaoOdbc final : public Conexao {
public:
    // parametros.odbc is the ODBC connection text.
    explicit ConexaoOdbc(const ParametrosConexao& parametros);
    ~ConexaoOdbc() override;

    Dialeto dialeto() const override { return dialeto_; }
    QString tipoAcesso() const override { return tipoAcesso_; }

    int executar(const QString& sql, const QVariantList& parametros = {}) override;
    Recordset consultar(const QString& sql, const QVariantList& parametros = {},
                        Cursor cursor = Cursor::SomenteAvanco) override;

    void iniciarTransacao() override;
    void confirmar() override;
    void desfazer() override;
    bool emTransacao() const override { return emTransacao_; }

    void fechar() override;
    bool aberta() const override { return dbc_ != nullptr; }

private:
    class Comando;
    void encerrarTransacao(bool confirmar);
    void exigirAberta() const;

    void* env_ = nullptr;
    void* dbc_ = nullptr;
    Dialeto dialeto_;
    QString tipoAcesso_;
    bool emTransacao_ = false;
};

} // namespace db
