#pragma once
// A fiscal printer for tests: every command is recorded, and the result codes of the commands
// and the acknowledgement and status bytes of the printer's answer are scripted.
#include "platform/impressorafiscal/impressora_fiscal.h"

#include <QList>
#include <deque>

namespace impressorafiscal {

class SimuladorImpressoraFiscal : public ImpressoraFiscal {
public:
    struct Comando {
        QString nome;
        QStringList argumentos;
    };

    // Installs itself as the printer while it lives.
    SimuladorImpressoraFiscal();
    ~SimuladorImpressoraFiscal() override;
    SimuladorImpressoraFiscal(const SimuladorImpressoraFiscal&) = delete;
    SimuladorImpressoraFiscal& operator=(const SimuladorImpressoraFiscal&) = delete;

    // Codes of the next commands, in order; once used up, every command answers the default.
    void programarCodigo(int codigo) { codigos_.push_back(codigo); }
    void definirCodigoPadrao(int codigo) { codigoPadrao_ = codigo; }
    // The answer that retornoImpressora hands back (and the code it returns).
    void definirRetorno(int ack, int st1, int st2, int codigo = kSucesso);
    void definirArquivoRetorno(const QString& caminho) { arquivo_ = caminho; }

    const QList<Comando>& comandos() const { return comandos_; }
    int leiturasRetorno() const { return leituras_; }

    int executar(const QString& comando, const QStringList& argumentos = {}) override;
    int retornoImpressora(int& ack, int& st1, int& st2) override;
    QString arquivoRetorno() const override { return arquivo_; }

private:
    std::deque<int> codigos_;
    int codigoPadrao_ = kSucesso;
    int ack_ = 6, st1_ = 0, st2_ = 0, codigoRetorno_ = kSucesso;
    int leituras_ = 0;
    QString arquivo_ = kArquivoRetornoPadrao;
    QList<Comando> comandos_;
};

} // namespace impressorafiscal
