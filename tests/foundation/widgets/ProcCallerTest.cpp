/*
 * Tests TProcCaller. GetCallProcInfo packs a procedure and its argument into a TCallProcInfo, and
 * Call runs it. There are five kinds of procedure: a closure with no argument, int, object, domain
 * object and variant. TRecorder logs each call so that the order and the argument can be checked.
 * Further tests cover closure lifetime across copies, variant capture at build time, precedence
 * when several procedures are set, an empty value, exceptions passing through, and domain objects
 * whose TObject part is not at offset zero.
 */
#include "foundation/widgets/ProcCaller.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <memory>

// Stands in for the persistence layer's domain object, which derives from
// more than one base so that its object part need not sit at its start.
class TDomainObjectInterface
{
public:
    virtual ~TDomainObjectInterface() = default;
    // The polymorphic first base and this field put the TObject base of TDomainObject past its
    // start, so the TObject pointer and the TDomainObject pointer have different addresses.
    int FPadding = 0;
};

class TDomainObject : public TDomainObjectInterface, public TObject
{
};

namespace {
// Records what each kind of method received.
struct TRecorder
{
    QStringList FCalls;
    void OnInt(int AInt) { FCalls << QStringLiteral("int %1").arg(AInt); }
    void OnObj(TObject *AObj) { FCalls << QStringLiteral("obj %1").arg(AObj ? QStringLiteral("set") : QStringLiteral("nil")); }
    void OnDomainObj(TDomainObject *AObj)
    {
        FCalls << QStringLiteral("domain");
        // Keeps the received pointer so a test can compare it with the original object's address.
        FDomain = AObj;
    }
    void OnVar(const QVariant &AVar) { FCalls << QStringLiteral("var ") + AVar.toString(); }
    // Throws so a test can check that an exception from the procedure leaves Call unchanged.
    void Fail(int) { throw EConvertError(QStringLiteral("failed")); }
    TDomainObject *FDomain = nullptr;
};
} // namespace

TEST(ProcCaller, EachKindRunsItsProcedureWithItsArgument)
{
    TRecorder r;
    TObject object;
    TDomainObject domain;
    TProcCaller::Call(TProcCaller::GetCallProcInfo([&r] { r.FCalls << QStringLiteral("closure"); }));
    TProcCaller::Call(TProcCaller::GetCallProcInfo(TIntParaProc(&r, &TRecorder::OnInt), 7));
    TProcCaller::Call(TProcCaller::GetCallProcInfo(TObjParaProc(&r, &TRecorder::OnObj), &object));
    TProcCaller::Call(TProcCaller::GetCallProcInfo(TDomainObjParaProc(&r, &TRecorder::OnDomainObj), &domain));
    TProcCaller::Call(TProcCaller::GetCallProcInfo(TVarParaProc(&r, &TRecorder::OnVar), QVariant(QStringLiteral("x"))));
    EXPECT_EQ(r.FCalls, QStringList({"closure", "int 7", "obj set", "domain", "var x"}));
    // The domain object comes back as the same object, not as a shifted pointer.
    EXPECT_EQ(r.FDomain, &domain);
}

TEST(ProcCaller, BuiltValueHasOnlyItsOwnProcedureAndArgument)
{
    TRecorder r;
    TDomainObject domain;
    const TCallProcInfo info = TProcCaller::GetCallProcInfo(TDomainObjParaProc(&r, &TRecorder::OnDomainObj), &domain);
    EXPECT_FALSE(info.ProcNoPara);
    EXPECT_FALSE(info.ProcIntPara);
    EXPECT_FALSE(info.ProcObjPara);
    EXPECT_FALSE(info.ProcVarPara);
    EXPECT_TRUE(info.ProcDomainObjPara);
    // ObjPara holds the address of the TObject base inside domain, not the domain object's own
    // address; IntPara and VarPara keep their defaults.
    EXPECT_EQ(info.ObjPara, static_cast<TObject *>(&domain));
    EXPECT_EQ(info.IntPara, 0);
    EXPECT_FALSE(info.VarPara.isValid());
}

TEST(ProcCaller, ClosureRunsOncePerCallAndLivesWithAnyCopy)
{
    auto counter = std::make_shared<int>(0);
    std::weak_ptr<int> watch = counter;
    TCallProcInfo copy;
    {
        // The closure captures the shared_ptr by value, so each copy of the TCallProcInfo shares
        // the one counter.
        const TCallProcInfo info = TProcCaller::GetCallProcInfo([counter] { ++*counter; });
        copy = info;
        // After this reset, only the captured copies keep the int alive; info dies at the end of
        // the block, which leaves copy as the last owner.
        counter.reset();
        TProcCaller::Call(info);
    }
    ASSERT_FALSE(watch.expired());
    TProcCaller::Call(copy);
    // The count is 2: one run through info and one through copy.
    EXPECT_EQ(*watch.lock(), 2);
    // Replacing the last copy with an empty value releases the closure, which expires watch.
    copy = TCallProcInfo();
    EXPECT_TRUE(watch.expired());
}

TEST(ProcCaller, VariantIsTheValueAtBuildTime)
{
    TRecorder r;
    QVariant value(QStringLiteral("before"));
    const TCallProcInfo info = TProcCaller::GetCallProcInfo(TVarParaProc(&r, &TRecorder::OnVar), value);
    // info holds its own QVariant, so a later change to value does not reach the call.
    value = QStringLiteral("after");
    TProcCaller::Call(info);
    EXPECT_EQ(r.FCalls, QStringList({"var before"}));
}

TEST(ProcCaller, FirstSetProcedureWinsInTheFixedOrder)
{
    TRecorder r;
    TCallProcInfo info;
    info.ProcVarPara = TVarParaProc(&r, &TRecorder::OnVar);
    info.ProcObjPara = TObjParaProc(&r, &TRecorder::OnObj);
    info.ProcIntPara = TIntParaProc(&r, &TRecorder::OnInt);
    info.IntPara = 3;
    // With int, object and variant procedures all set, only the int one runs; once it is cleared,
    // the object one runs with a null ObjPara. The variant procedure never runs.
    TProcCaller::Call(info);
    info.ProcIntPara = TIntParaProc();
    TProcCaller::Call(info);
    EXPECT_EQ(r.FCalls, QStringList({"int 3", "obj nil"}));
}

TEST(ProcCaller, EmptyValueDoesNothingAndErrorsPassThrough)
{
    // A default TCallProcInfo has no procedure set, so Call does nothing.
    EXPECT_NO_THROW(TProcCaller::Call(TCallProcInfo()));
    TRecorder r;
    EXPECT_THROW(TProcCaller::Call(TProcCaller::GetCallProcInfo(TIntParaProc(&r, &TRecorder::Fail), 1)), EConvertError);
}

TEST(ProcCaller, HandMadeDomainCallWithoutWayBackRaises)
{
    TRecorder r;
    TObject object;
    TCallProcInfo info;
    info.ProcDomainObjPara = TDomainObjParaProc(&r, &TRecorder::OnDomainObj);
    info.ObjPara = &object;
    // info was filled in by hand with a plain TObject, so Call is expected to raise instead of
    // treating that object as a TDomainObject. With ObjPara null, the procedure still runs once.
    EXPECT_THROW(TProcCaller::Call(info), EInvalidOperation);
    info.ObjPara = nullptr;
    TProcCaller::Call(info);
    EXPECT_EQ(r.FCalls, QStringList({"domain"}));
}
