#include "platform/impressorafiscal/simulador.h"

#include "platform/arquivos/texto_ansi.h"

#include <QDir>
#include <QFile>

namespace impressorafiscal {

namespace {

const QString kPrefixo = QStringLiteral("Bematech_FI_");

// Readings the library writes to its return file instead of the paper.
bool leituraSerial(const QString& nome) { return nome.contains(QStringLiteral("Serial")); }

} // namespace

QString nomeCurto(const QString& comando)
{
    return comando.startsWith(kPrefixo) ? comando.mid(kPrefixo.size()) : comando;
}

SimuladorImpressoraFiscal::SimuladorImpressoraFiscal() { definirImpressora(this); }

SimuladorImpressoraFiscal::~SimuladorImpressoraFiscal()
{
    if (&impressora() == this) definirImpressora(nullptr);
}

void SimuladorImpressoraFiscal::definirRetorno(int ack, int st1, int st2, int codigo)
{
    retornoPadrao_ = {ack, st1, st2, codigo};
}

void SimuladorImpressoraFiscal::definirPastaRetorno(const QString& pasta)
{
    arquivo_ = QDir(pasta).filePath(QStringLiteral("Retorno.txt"));
}

QStringList SimuladorImpressoraFiscal::registro() const
{
    QStringList linhas;
    for (const Comando& c : comandos_) {
        QStringList argumentos;
        for (const QString& a : c.argumentos) argumentos << QLatin1Char('"') + a + QLatin1Char('"');
        linhas << nomeCurto(c.nome) + QLatin1Char('(') + argumentos.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return linhas;
}

int SimuladorImpressoraFiscal::proximoCodigo()
{
    if (codigos_.empty()) return codigoPadrao_;
    const int codigo = codigos_.front();
    codigos_.pop_front();
    return codigo;
}

int SimuladorImpressoraFiscal::executar(const QString& comando, const QStringList& argumentos)
{
    comandos_.append({comando, argumentos});
    const int codigo = proximoCodigo();
    if (codigo != kSucesso) return codigo;
    const QString nome = nomeCurto(comando);
    if (nome == QStringLiteral("ProgramaAliquota") && !argumentos.isEmpty() && !aliquotas_.contains(argumentos[0]))
        aliquotas_ << argumentos[0];
    if (leituraSerial(nome)) escreverRetorno(comandos_.constLast());
    return codigo;
}

void SimuladorImpressoraFiscal::escreverRetorno(const Comando& c) const
{
    QFile f(QString(arquivo_).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    const QString texto = QStringLiteral("SIMULADOR DE IMPRESSORA FISCAL\r\n") + nomeCurto(c.nome)
                          + QStringLiteral("\r\n") + c.argumentos.join(QStringLiteral(" a ")) + QStringLiteral("\r\n")
                          + QStringLiteral("Alíquotas: ") + aliquotas_.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    f.write(arquivos::paraAnsi(texto));
}

int SimuladorImpressoraFiscal::retornoImpressora(int& ack, int& st1, int& st2)
{
    ++leituras_;
    Retorno r = retornoPadrao_;
    if (!retornos_.empty()) {
        r = retornos_.front();
        retornos_.pop_front();
    }
    ack = r.ack;
    st1 = r.st1;
    st2 = r.st2;
    return r.codigo;
}

int SimuladorImpressoraFiscal::retornoAliquotas(QString& aliquotas)
{
    comandos_.append({kPrefixo + QStringLiteral("RetornoAliquotas"), {}});
    const int codigo = proximoCodigo();
    aliquotas = codigo == kSucesso ? aliquotas_.join(QLatin1Char(',')) : QString();
    return codigo;
}

} // namespace impressorafiscal
